#include "dtm/core/persistence/InternalPersistenceAdapter.h"

#include "dtm/fdt/documents/DeviceType.h"
#include "dtm/ports/IDTMBaseCallback.h"
#include "dtm/ports/IDataSetState.h"

void CInternalPersistenceAdapter::Initialize(CDeviceType& deviceType, IDTMBaseCallback& callback)
{
    m_callback = &callback;
    m_deviceType = &deviceType;
}

bool CInternalPersistenceAdapter::IsModified() const
{
    const IDataSetState* const set = m_callback->Callback_GetDataSet();
    return m_untoldChange || m_deviceType->IsModified() || (set && set->IsStateChangedSinceStored());
}

void CInternalPersistenceAdapter::ResetModified()
{
    m_untoldChange = false;
    m_deviceType->ResetModified();
}

std::wstring CInternalPersistenceAdapter::GetDeviceTypeXML() const
{
    return m_deviceType->WriteToXML();
}

void CInternalPersistenceAdapter::StoreDataSetState(const std::function<bool(bool keepUnread)>& write,
                                                    const std::function<void(const DataSetStatus& status)>& store)
{
    if (IDataSetState* const set = m_callback->Callback_GetDataSet()) {
        return set->Store(write, store);
    }
    write(/*keepUnread*/ true);
    store(DataSetStatus{});
}

void CInternalPersistenceAdapter::LoadDataSet(const std::optional<DataSetStatus>& stored,
                                              const std::function<bool()>& putIn)
{
    if (IDataSetState* const set = m_callback->Callback_GetDataSet()) {
        return set->Load(stored, putIn);
    }
    putIn();
}

void CInternalPersistenceAdapter::SetDeviceType(const CDeviceType& deviceType)
{
    deviceType.CopyTo(*m_deviceType);
}

bool CInternalPersistenceAdapter::IsDeviceTypeEmpty() const
{
    return m_deviceType->IsEmpty();
}
