#include "dtm/core/persistence/InternalPersistenceAdapter.h"

#include "dtm/fdt/documents/DeviceType.h"
#include "dtm/ports/IDTMBaseCallback.h"
#include "dtm/ports/IDTMStatus.h"
#include "dtm/ports/IDataSetState.h"

void CInternalPersistenceAdapter::Initialize(IDTMStatus& status, CDeviceType& deviceType, IDTMBaseCallback& callback)
{
    m_status = &status;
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

void CInternalPersistenceAdapter::StoreDataSetState(
    const std::function<void(DataSetState state, bool modifiedInDevice)>& store)
{
    if (IDataSetState* const set = m_callback->Callback_GetDataSet()) {
        return set->Store(store);
    }
    const DataSetStatus status = m_status->GetDataSetStatus();
    store(status.state, status.modifiedInDevice);
}

void CInternalPersistenceAdapter::LoadDataSet(const std::optional<DataSetStatus>& stored,
                                              const std::function<void()>& putIn)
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
