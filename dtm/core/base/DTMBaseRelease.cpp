// IDtm::PrepareToRelease, and the three ways in which the frame learns that it is over.
#include "dtm/core/base/DTMBase.h"

#include "dtm/foundation/errors/BaseException.h"
#include "interfaces/Fdt.h"
#include "platform/com/Apartment.h"
#include "platform/com/Bstr.h"
#include "platform/text/Numbers.h"
#include "platform/thread/Thread.h"

#include <utility>

namespace {

/// The call arrives when the frame next handles messages, and so after its own call has returned.
unsigned PreparedToReleaseThreadProc(IStream& marshalledEvents, std::wstring_view systemTag)
{
    const com::Apartment apartment(std::nothrow);
    com::Ptr<IDtmEvents> events;
    if (SUCCEEDED(CoUnmarshalInterface(&marshalledEvents, __uuidof(IDtmEvents), events.PutVoid()))) {
        events->OnPreparedToRelease(com::Bstr(systemTag).Get());
    }
    return 0;
}

} // namespace

HRESULT CDTMBase::_PrepareToRelease(VARIANT_BOOL* result)
{
    const CLocation location = L"CDTMBase::_PrepareToRelease";
    return RunFdtMethod(location, {}, result, [&] {
        if (!m_services.IsInitialized()) {
            return true;
        }
        m_services.VerifyCondition(DTMCondition::PrepareToRelease);
        RefuseWhileBusy(location);
        if (!Callback_PrepareToRelease()) {
            return false;
        }
        GetUIManager().Shutdown();
        // Closing the controls pumps messages, and one of them may have been a second release.
        if (m_services.GetState() == DTMState::Zombie) {
            return true;
        }
        PublishIfConfigured();
        m_services.SetState(DTMState::Zombie);
        Trace(location, L"DTM is in zombie state");
        RunReleaseStrategy();
        return true;
    });
}

void CDTMBase::RunReleaseStrategy()
{
    switch (m_releaseStrategy) {
    case ReleaseStrategy::DecouplerWindow:
        PostReleaseWakeUp();
        break;
    case ReleaseStrategy::ReleaseThread:
        RunPreparedToReleaseStrategyThread();
        break;
    case ReleaseStrategy::DirectSignal:
        m_services.SignalPreparedToRelease();
        break;
    }
}

void CDTMBase::RunPreparedToReleaseStrategyThread()
{
    const CLocation location = L"CDTMBase::RunPreparedToReleaseStrategyThread";
    const com::Ptr<IDtm> self = std::exchange(m_self, nullptr);
    const std::wstring systemTag = m_services.GetSystemTag();

    // The confirmation is the one call that goes to the frame after the cut, and so is given the frame's own container.
    // It is marshalled in the cut, so that the frame's stub lives on when Terminate lets go of it while another thread
    // is calling through it.
    com::Ptr<IStream> events;
    HRESULT marshalled = E_INVALIDARG;
    m_services.LetGoOfFrame([&](const com::Ptr<IFdtContainer>& frame) {
        marshalled = CoMarshalInterThreadInterfaceInStream(__uuidof(IDtmEvents), frame.Get(), events.Put());
    });
    Terminate();
    if (FAILED(marshalled)) {
        throw CBaseException(location, ErrorCode::ComException, text::ToString(marshalled));
    }

    auto thread =
        Threading::TryStartThread([events, systemTag] { return PreparedToReleaseThreadProc(*events, systemTag); });
    if (!thread.IsValid()) {
        CoReleaseMarshalData(events.Get());
        throw CBaseException(location, ErrorCode::ThreadCreationFailed);
    }
    thread.Close();
}

// ---- The hidden window ----------------------------------------------------------------------------------------------

void CDTMBase::CreateMessageDecoupler()
{
    m_decoupler = CMessageDecoupler::Create(this);
    if (!m_decoupler) {
        throw CBaseException(Here(), ErrorCode::CannotCreateObject);
    }
}

void CDTMBase::PostReleaseWakeUp()
{
    if (!m_decoupler || !m_decoupler->PostCloseRequest()) {
        throw CBaseException(Here(), ErrorCode::InternalError);
    }
}

void CDTMBase::OnDecoupledMessage(UINT message, WPARAM wParam, LPARAM)
{
    if (message == CMessageDecoupler::kDecoupledMessage) {
        m_services.CloseActiveXRequest(CMessageDecoupler::TakeText(wParam), /*decouple*/ false);
    }
}

void CDTMBase::AsynchronousReleaseDTM()
{
    Trace(L"CDTMBase::AsynchronousReleaseDTM");
    m_decoupler = nullptr;
    // Perhaps the last reference to this object, so it goes last.
    const com::Ptr<IDtm> self = std::exchange(m_self, nullptr);
    m_services.SignalPreparedToRelease();
    Terminate();
}
