// The data set: the bodies of IPersistStreamInit and IFdtEvents, and publishing.
#include "dtm/core/base/DTMBase.h"

#include "dtm/foundation/errors/Catch.h"
#include "platform/com/Bstr.h"
#include "platform/com/Guard.h"

HRESULT CDTMBase::_GetClassID(CLSID* classId)
{
    return com::Guard([&] {
        CLSID& answer = com::Out(classId);
        return RunPersistMethod(Here(), {}, [&] { answer = Callback_GetClassID(); });
    });
}

HRESULT CDTMBase::_IsDirty()
{
    bool dirty = false;
    Run(Here(), {}, [&] { dirty = Services().GetPersistenceManager().IsDirty(); });
    return dirty ? S_OK : S_FALSE;
}

HRESULT CDTMBase::_Load(IStream* stream)
{
    return RunPersistMethod(Here(), DTMCondition::PersistLoad, [&] {
        GetPersistenceManager().Load(stream);
        m_services.SetState(DTMState::ExistingCreated);
    });
}

HRESULT CDTMBase::_Save(IStream* stream, BOOL clearDirty)
{
    return RunPersistMethod(Here(), DTMCondition::PersistSave,
                            [&] { GetPersistenceManager().Save(stream, clearDirty != FALSE); });
}

HRESULT CDTMBase::_GetSizeMax(ULARGE_INTEGER* size)
{
    return com::Guard([&] {
        ULARGE_INTEGER& answer = com::Out(size);
        return RunPersistMethod(Here(), {}, [&] { answer.QuadPart = Services().GetPersistenceManager().GetSizeMax(); });
    });
}

HRESULT CDTMBase::_InitNewPersist()
{
    return RunPersistMethod(L"CDTMBase::_InitNew (IPersistInit)", DTMCondition::PersistInitNew,
                            [&] { m_services.SetState(DTMState::NewCreated); });
}

// ---- What the frame tells about the project -------------------------------------------------------------------------

HRESULT CDTMBase::_OnChildParameterChanged(BSTR systemTag)
{
    Run(Here(), {}, [&] { Callback_OnChildParameterChanged(com::View(systemTag)); });
    return S_OK;
}

HRESULT CDTMBase::_OnParameterChanged(BSTR, BSTR)
{
    Trace(Here());
    return S_OK;
}

HRESULT CDTMBase::_OnLockDataSet(BSTR systemTag, BSTR)
{
    Run(Here(), {}, [&] { Services().GetPersistenceManager().SetLockedByOther(com::View(systemTag), true); });
    return S_OK;
}

HRESULT CDTMBase::_OnUnlockDataSet(BSTR systemTag, BSTR, VARIANT_BOOL* result)
{
    return RunFdtMethod(Here(), {}, result, [&] {
        Services().GetPersistenceManager().SetLockedByOther(com::View(systemTag), false);
        return false;
    });
}

// ---- Publishing -----------------------------------------------------------------------------------------------------

void CDTMBase::PublishIfConfigured()
{
    if (m_services.GetState() == DTMState::Configured) {
        LockPublishUnlockSequence();
    }
}

void CDTMBase::LockPublishUnlockSequence()
{
    const CLocation location = L"CDTMBase::LockPublishUnlockSequence";
    const auto publish = [&] {
        CPersistenceManager& dataSet = Services().GetPersistenceManager();
        if (const CDataSetLock lock(dataSet); lock) {
            dataSet.Publish(/*signalSaveRequest*/ true, /*force*/ false);
        }
    };
    CatchAndLog(location, publish, location.Text());
}
