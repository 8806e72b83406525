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
    return m_modified || m_deviceType->IsModified();
}

void CInternalPersistenceAdapter::ResetModified()
{
    m_modified = false;
    m_deviceType->ResetModified();
}

std::wstring CInternalPersistenceAdapter::GetDeviceTypeXML() const
{
    return m_deviceType->WriteToXML();
}

void CInternalPersistenceAdapter::StoreDataSetState(
    const std::function<void(DataSetState state, bool modifiedInDevice)>& store)
{
    if (const IDataSetState* const set = m_callback->Callback_GetDataSet()) {
        return set->Store(store);
    }
    const DataSetStatus status = m_status->GetDataSetStatus();
    store(status.state, status.modifiedInDevice);
}

void CInternalPersistenceAdapter::LoadDataSetState(DataSetState state, bool modifiedInDevice)
{
    if (IDataSetState* const set = m_callback->Callback_GetDataSet()) {
        set->LoadState(state, modifiedInDevice);
    }
}

void CInternalPersistenceAdapter::SetDeviceType(const CDeviceType& deviceType)
{
    deviceType.CopyTo(*m_deviceType);
}

bool CInternalPersistenceAdapter::IsDeviceTypeEmpty() const
{
    return m_deviceType->IsEmpty();
}
