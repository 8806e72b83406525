// CDTMBaseImpl as IContainerServices: user interfaces, dialogs and the data-set lock.

#include "dtm/core/services/DTMBaseImpl.h"

#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/log/Logger.h"
#include "dtm/foundation/threading/MessageDecoupler.h"
#include "interfaces/Fdt.h"
#include "platform/com/Bstr.h"
#include "platform/text/Numbers.h"

using com::Bstr;

namespace {

/// What the request returns; after a failure, which is logged under the tag, false or the empty text.
template <class Request>
auto AnswerOrLog(std::wstring_view tag, Request request)
{
    // The answer is value-initialised, which is what makes false or the empty text the result when
    // the request throws before the assignment.
    std::invoke_result_t<Request> answer{};
    const auto ask = [&] { answer = request(); };
    CatchAndLog(L"", ask, tag);
    return answer;
}

// This works on the link and not on CDTMBaseImpl, so that the closure from
// PrepareCloseActiveXRequest can use it without the object. It does not check the DTM's state;
// both callers do that first.
bool AskToClose(const CFrameLink& frame, std::wstring_view tag, std::wstring_view invokeId)
{
    const auto activeX = frame.Query<IFdtActiveX>();
    if (!activeX) {
        return false;
    }
    VARIANT_BOOL answer = VARIANT_FALSE;
    const HRESULT result = activeX->CloseActiveXControlRequest(Bstr(invokeId).Get(), &answer);
    // The frame has to succeed and also say yes. A call that returns S_OK with VARIANT_FALSE is a
    // refusal, and is logged with that successful result code.
    if (FAILED(result) || answer != VARIANT_TRUE) {
        LogAs(tag, LogLevel::Warning, L"CDTMBaseImpl::CloseActiveXRequest",
              L"IFdtActiveX::CloseActiveXControlRequest failed!", text::ToString(result));
        return false;
    }
    return true;
}

} // namespace

bool CDTMBaseImpl::OpenActiveXRequest(std::wstring_view functionCall)
{
    return AnswerOrLog(GetTag(), [&] {
        VerifyCondition(DTMOutgoingCondition::ActiveX);
        const auto activeX = m_frame->Query<IFdtActiveX>();
        VARIANT_BOOL answer = VARIANT_FALSE;
        // The chain stops at the first part that fails: without the interface nothing is called. A
        // plain refusal gives false without a log entry, while an exception from the state check
        // is logged.
        return activeX &&
               SUCCEEDED(
                   activeX->OpenActiveXControlRequest(Bstr(GetSystemTag()).Get(), Bstr(functionCall).Get(), &answer)) &&
               answer == VARIANT_TRUE;
    });
}

bool CDTMBaseImpl::CloseActiveXRequest(std::wstring_view invokeId, bool decouple)
{
    return AnswerOrLog(GetTag(), [&] {
        VerifyCondition(DTMOutgoingCondition::ActiveX);
        // The pointer is read once, because Terminate may set it to null between the test and the
        // use.
        const CMessageDecoupler* decoupler = m_decoupler;
        // When the request is posted, true means that the message is on its way, not that the
        // frame has agreed to close. Without a decoupler the frame is asked at once, even if
        // decoupling was wanted.
        return decouple && decoupler ? decoupler->PostText(std::wstring(invokeId))
                                     : AskToClose(*m_frame, GetTag(), invokeId);
    });
}

std::function<bool()> CDTMBaseImpl::PrepareCloseActiveXRequest(std::wstring_view invokeId)
{
    // The state counts when the frame is asked.
    return [frame = m_frame, tag = GetTag(), id = std::wstring(invokeId)] {
        // The closure captures the link, the tag and the id but not this object, so it can be
        // called after the DTM has gone. That is why the check goes through the link and not
        // through VerifyCondition.
        return AnswerOrLog(tag, [&] {
            frame->VerifyCall(DTMOutgoingCondition::ActiveX);
            return AskToClose(*frame, tag, id);
        });
    };
}

// What differs between locking and unlocking. Both container methods must share one signature,
// since the pointer's type is taken from LockDataSet. The texts are views, so they have to outlive
// the request; the callers pass literals.
struct CDTMBaseImpl::DataSetRequest {
    CLocation location;
    DTMOutgoingCondition condition;
    decltype(&IFdtContainer::LockDataSet) method;
    std::wstring_view granted;
    std::wstring_view refused;
};

bool CDTMBaseImpl::LockDataSet()
{
    // The link gives back at once a lock that the frame grants while it lets go of the DTM.
    return AskContainer({Here(), DTMOutgoingCondition::LockDataSet, &IFdtContainer::LockDataSet,
                         L"DataSet was successfully locked", L"Cannot lock DTM dataset"},
                        m_frame->GetContainer());
}

bool CDTMBaseImpl::UnlockDataSet()
{
    // This is for calls while the link stands. GiveBack uses the other overload with the container
    // it was handed, as the link is being cut by then.
    return UnlockDataSet(m_frame->GetContainer());
}

bool CDTMBaseImpl::UnlockDataSet(const com::Ptr<IFdtContainer>& container) const
{
    return AskContainer({Here(), DTMOutgoingCondition::UnlockDataSet, &IFdtContainer::UnlockDataSet,
                         L"DataSet was successfully unlocked", L"UnlockDataSet failed!"},
                        container);
}

bool CDTMBaseImpl::AskContainer(const DataSetRequest& request, const com::Ptr<IFdtContainer>& container) const
{
    // Both tags are read before the frame is called, so the log lines afterwards do not depend on
    // what the frame did in the meantime.
    const std::wstring tag = GetTag();
    const std::wstring systemTag = GetSystemTag();
    const bool granted = AnswerOrLog(tag, [&] {
        VerifyCondition(request.condition);
        VARIANT_BOOL answer = VARIANT_FALSE;
        // A null container, a failed call and a refusal all end as not granted.
        return container && SUCCEEDED((*container.*request.method)(Bstr(systemTag).Get(), &answer)) &&
               answer == VARIANT_TRUE;
    });
    if (granted) {
        LogAs(tag, LogLevel::LibraryTrace, request.location, request.granted, systemTag);
    } else {
        // If the state check or the call threw, the exception has already been logged, and this
        // warning comes in addition.
        LogAs(tag, LogLevel::Warning, request.location, request.refused);
    }
    return granted;
}

std::wstring CDTMBaseImpl::UserDialog(std::wstring_view userMessage)
{
    const std::wstring tag = GetTag();
    // An empty text can mean a failure or an empty answer of the user; the caller cannot tell them
    // apart. If the state check throws, the exception is logged instead of the warning below.
    return AnswerOrLog(tag, [&] {
        VerifyCondition(DTMOutgoingCondition::Dialog);
        const auto dialog = m_frame->Query<IFdtDialog>();
        Bstr answer;
        if (dialog &&
            SUCCEEDED(dialog->UserDialog(Bstr(GetSystemTag()).Get(), Bstr(userMessage).Get(), answer.Put()))) {
            return answer.Text();
        }
        LogAs(tag, LogLevel::Warning, Here(), L"UserDialog failed!");
        return std::wstring();
    });
}
