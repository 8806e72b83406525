// CDTMBaseImpl as IDTMNotification: the FDT events towards the frame.

#include "dtm/core/services/DTMBaseImpl.h"

#include "dtm/fdt/functions/FunctionManagerImpl.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/log/Logger.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "dtm/foundation/xml/XMLLoader.h"
#include "interfaces/Fdt.h"
#include "interfaces/HelmsgateExtensions.h"
#include "platform/com/Bstr.h"
#include "platform/com/Guard.h"

using com::Bstr;
using com::ToVariantBool;

namespace {

// The name under which NotifyExplorer addresses the control that hears of explorer events.
constexpr std::wstring_view kExplorerView = L"Brantivo.ExplorerView";

// A well-formed scan result that lists nothing. SignalScanResponse sends it in place of a response
// that the frame could not read.
constexpr std::wstring_view kEmptyTopologyScan =
    L"<?xml version='1.0'?>\t\t\t\t\t\t\t\t<TopologyScan xmlns='x-schema:DTMTopologyScanSchema.xml'"
    L" xmlns:dtmInfo='x-schema:DTMInformationSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml' >"
    L"\t\t\t\t\t\t\t\t</TopologyScan>";

bool IsTopologyScan(std::wstring_view response)
{
    // The guard turns an exception from parsing or from the namespace check into a failed result.
    // A response that is not even XML is therefore just no topology scan, and nothing is logged
    // for it here.
    return SUCCEEDED(
        com::Guard([&] { GetXMLLoader().CheckNamespace(LoadXml(response), L"x-schema:DTMTopologyScanSchema.xml"); }));
}

void LogFailure(std::wstring_view tag, const CLocation& location, std::wstring_view event, HRESULT result)
{
    LogAs(tag, LogLevel::Error, location, std::wstring(event) + L" failed!", text::ToString(result));
}

} // namespace

/// Runs `call` with the frame's interface and the system tag, if the frame offers that interface, and logs a failure.
/// True when the call was made and succeeded. A call that returns nothing cannot fail.
template <class Events, class Call>
bool CDTMBaseImpl::RaiseEvent(const CLocation& location, std::wstring_view event, Call call) const
{
    // The tag is copied before the call because the frame may release the DTM in answer to an
    // event; the logging afterwards uses the copy.
    const std::wstring tag = GetTag();
    // This value remains when the frame lacks the interface or when something throws before the
    // call has returned. In the first case the answer is false without a log entry.
    HRESULT result = E_NOINTERFACE;
    const auto raise = [&] {
        const Bstr systemTag(GetSystemTag());
        // The smart pointer keeps the frame's interface alive for the length of the call, even if
        // the link is cut meanwhile.
        const com::Ptr<Events> events = m_frame->Query<Events>();
        if (!events) {
            return;
        }
        // The branch is chosen at compile time from what `call` returns for this interface. A
        // lambda that returns nothing thereby also opts out of the failure logging below and has
        // to do its own.
        if constexpr (std::is_void_v<std::invoke_result_t<Call, Events&, BSTR>>) {
            call(*events, systemTag.Get());
            result = S_OK;
        } else if (result = call(*events, systemTag.Get()); FAILED(result)) {
            LogFailure(tag, location, event, result);
        }
    };
    // Both parts are needed: without the interface nothing is thrown, but E_NOINTERFACE still
    // makes the answer false. Any success code, S_FALSE included, gives true.
    return CatchAndLog(L"", raise, tag) && SUCCEEDED(result);
}

void CDTMBaseImpl::SignalParameterChanged()
{
    RaiseEvent<IDtmEvents>(Here(), L"OnParameterChanged", [](auto& frame, BSTR systemTag) {
        return frame.OnParameterChanged(systemTag, Bstr(L"").Get());
    });
}

bool CDTMBaseImpl::SignalSaveRequest()
{
    const CLocation location = Here();
    // Needed after the event, when this object should no longer be touched.
    const std::wstring tag = GetTag();
    VARIANT_BOOL answer = VARIANT_FALSE;
    const auto request = [&](auto& frame, BSTR systemTag) { return frame.SaveRequest(systemTag, &answer); };
    // Two failures are kept apart: here the request could not be made or failed, which RaiseEvent
    // has logged where there was something to log; below, the frame received it and declined.
    if (!RaiseEvent<IFdtContainer>(location, L"SaveRequest", request)) {
        return false;
    }
    if (answer != VARIANT_TRUE) {
        LogAs(tag, LogLevel::Error, location, L"SaveRequest was not accepted!");
    }
    return answer == VARIANT_TRUE;
}

void CDTMBaseImpl::SignalFunctionChanged()
{
    RaiseEvent<IDtmEvents>(Here(), L"OnFunctionChanged",
                           [](auto& frame, BSTR systemTag) { return frame.OnFunctionChanged(systemTag); });
}

void CDTMBaseImpl::SignalFunctionFinished(std::wstring_view invokeId, bool success)
{
    // The frame matches this event by the invoke id, so the system tag that RaiseEvent offers is
    // left unused.
    RaiseEvent<IDtmEvents>(Here(), L"OnInvokedFunctionFinished", [&](auto& frame, BSTR) {
        return frame.OnInvokedFunctionFinished(Bstr(invokeId).Get(), ToVariantBool(success));
    });
}

void CDTMBaseImpl::SingalApplicationClosed(std::wstring_view invokeId)
{
    RaiseEvent<IDtmEvents>(Here(), L"OnApplicationClosed",
                           [&](auto& frame, BSTR) { return frame.OnApplicationClosed(Bstr(invokeId).Get()); });
}

void CDTMBaseImpl::SignalPreparedToRelease()
{
    // The frame may let go of the DTM in answer, and so has the data set back first.
    m_persistenceManager.GiveBackLock();
    RaiseEvent<IDtmEvents>(Here(), L"OnPreparedToRelease",
                           [](auto& frame, BSTR systemTag) { return frame.OnPreparedToRelease(systemTag); });
}

void CDTMBaseImpl::SignalPreparedToReleaseCommunication()
{
    // In contrast to SignalPreparedToRelease, the lock on the data set is not given back here.
    RaiseEvent<IDtmEvents>(Here(), L"OnPreparedToReleaseCommunication", [](auto& frame, BSTR systemTag) {
        return frame.OnPreparedToReleaseCommunication(systemTag);
    });
}

void CDTMBaseImpl::SignalScanResponse(std::wstring_view invokeId, std::wstring_view response)
{
    const CLocation location = Here();
    // The lambda is generic because the same response goes to IDtmEvents or to IDtmScanEvents,
    // depending on the route.
    const auto forward = [&](auto& frame, BSTR) {
        return frame.OnScanResponse(Bstr(invokeId).Get(), Bstr(response).Get());
    };
    const auto route = [&] {
        // The order decides. A topology scan goes through the basic events even if the frame has
        // the scan events; other responses need the scan events; without them a 1.2 frame gets the
        // empty scan, and a frame of another version gets nothing.
        if (IsTopologyScan(response)) {
            RaiseEvent<IDtmEvents>(location, L"OnScanResponse", forward);
        } else if (GetScanEvents()) {
            RaiseEvent<IDtmScanEvents>(location, L"OnScanResponse", forward);
        } else if (GetFdtVersion() == FdtVersion::Fdt12) {
            // This frame could not read the response, but it waits for one.
            RaiseEvent<IDtmEvents>(location, L"OnScanResponse", [&](auto& frame, BSTR) {
                // Nothing is returned, so RaiseEvent regards the event as delivered whatever the
                // frame answers.
                frame.OnScanResponse(Bstr(invokeId).Get(), Bstr(kEmptyTopologyScan).Get());
            });
        }
    };
    CatchAndLog(L"", route, GetTag());
}

void CDTMBaseImpl::SignalError(std::wstring_view message)
{
    // The data set is loaded before the frame gives its container.
    {
        const CAutoLock lock(m_lock);
        // Test and append share the lock with SetFrameContainer, so a message cannot slip into the
        // list after it has been emptied. The message is stored as a copy, because the view may
        // not outlive this call.
        if (!m_containerGiven) {
            m_heldErrors.emplace_back(message);
            return;
        }
    }
    RaiseEvent<IDtmEvents>(Here(), L"OnErrorMessage", [&](auto& frame, BSTR systemTag) {
        return frame.OnErrorMessage(systemTag, Bstr(message).Get());
    });
}

void CDTMBaseImpl::SignalOnlineStateChanged(bool online)
{
    RaiseEvent<IDtmEvents>(Here(), L"OnOnlineStateChanged", [&](auto& frame, BSTR systemTag) {
        return frame.OnOnlineStateChanged(systemTag, ToVariantBool(online));
    });
}

void CDTMBaseImpl::SignalProgress(std::wstring_view title, std::int16_t percent, bool show)
{
    RaiseEvent<IDtmEvents>(Here(), L"OnProgress", [&](auto& frame, BSTR systemTag) {
        return frame.OnProgress(systemTag, Bstr(title).Get(), percent, ToVariantBool(show));
    });
}

bool CDTMBaseImpl::SignalUploadFinished(std::wstring_view invokeId, bool success)
{
    const CLocation location = Here();
    // A transfer that failed is not published. If it succeeded but cannot be published, the frame
    // first gets the error message and then the end of the upload with false, and the caller gets
    // false as well.
    const bool completed = success && CompleteTransfer(location);
    RaiseEvent<IDtmEvents>(location, L"OnUploadFinished", [&](auto& frame, BSTR) {
        return frame.OnUploadFinished(Bstr(invokeId).Get(), ToVariantBool(completed));
    });
    return completed;
}

bool CDTMBaseImpl::SignalDownloadFinished(std::wstring_view invokeId, bool success)
{
    const CLocation location = Here();
    // The same order as for an upload: publish first, then report the end with the combined
    // result.
    const bool completed = success && CompleteTransfer(location);
    RaiseEvent<IDtmEvents>(location, L"OnDownloadFinished", [&](auto& frame, BSTR) {
        return frame.OnDownloadFinished(Bstr(invokeId).Get(), ToVariantBool(completed));
    });
    return completed;
}

/// Publishes what the ended transfer left in the data set, whose owner has already taken its state. A failure must not
/// cost the frame the end of the transfer, for which it waits.
bool CDTMBaseImpl::CompleteTransfer(const CLocation& location)
{
    // StoreAndLog hands back the exception instead of letting it through, so the caller goes on to
    // its finished event in either case. It is unset when the publishing went well.
    const CBaseException failure = StoreAndLog(
        location,
        [&] {
            // A frame that told of another user's lock of this data set has not been asked to store it.
            if (!m_persistenceManager.Publish(/*signalSaveRequest*/ true, /*force*/ false)) {
                // A refusal without an exception is turned into one, so that both kinds of failure
                // take the same way to the log and to the frame.
                throw CBaseException(location, GetLanguageText(L"TRANSFER_NOT_STORED"));
            }
        },
        GetTag());
    // SignalError holds the message back if the frame has not given its container yet.
    if (failure.IsSet()) {
        SignalError(failure.GetMessageText());
    }
    return !failure.IsSet();
}

void CDTMBaseImpl::SignalPrint(long functionId, bool checkPrintable)
{
    RaiseEvent<IDtmEvents>(Here(), L"OnPrint", [&](auto& frame, BSTR systemTag) {
        // The function call is built inside the lambda, so this work is done just when the frame
        // can take the event. If it throws, RaiseEvent logs it and the frame hears nothing.
        return frame.OnPrint(systemTag,
                             Bstr(m_functionManager->GetPrintFunctionCall(functionId, checkPrintable)).Get());
    });
}

bool CDTMBaseImpl::SignalAuditTrailTransaction(bool start)
{
    const CLocation location = Here();
    const std::wstring_view event = start ? L"OnStartTransaction" : L"OnEndTransaction";
    const std::wstring tag = GetTag();
    // This stays false when the frame has no audit trail events, so the caller sees the same
    // answer as for a refusal.
    bool accepted = false;
    // The lambda returns nothing on purpose of the logging: a refusal with a successful result
    // counts as a failure here, which RaiseEvent could not recognise, and a failed call is not
    // logged twice.
    RaiseEvent<IDtmAuditTrailEvents>(location, event, [&](auto& frame, BSTR systemTag) {
        VARIANT_BOOL answer = VARIANT_FALSE;
        const HRESULT result =
            start ? frame.OnStartTransaction(systemTag, &answer) : frame.OnEndTransaction(systemTag, &answer);
        // For example, S_OK with VARIANT_FALSE gives false and is logged, together with the S_OK.
        accepted = SUCCEEDED(result) && answer == VARIANT_TRUE;
        if (!accepted) {
            LogFailure(tag, location, event, result);
        }
    });
    return accepted;
}

void CDTMBaseImpl::SignalAuditTrailEvent(std::wstring_view document)
{
    // The name is written out because the check inside the lambda passes it on as the place of the
    // failure.
    const CLocation location = L"CDTMBaseImpl::SignalAuditTrailEvent";
    // The log hears of a document that fails its check also when no frame would take it.
    const auto check = [&] { GetXMLLoader().Validate(location.Function(), document); };
    // An invalid document ends here and does not reach the frame.
    if (!CatchAndLog(L"", check, GetTag())) {
        return;
    }
    RaiseEvent<IDtmAuditTrailEvents>(location, L"OnAuditTrailEvent", [&](auto& frame, BSTR systemTag) {
        frame.OnAuditTrailEvent(systemTag, Bstr(document).Get());
    });
}

template <class Method>
void CDTMBaseImpl::NotifyExplorer(const CLocation& location, Method method, std::wstring_view first,
                                  std::wstring_view second)
{
    // The three public methods differ in the member pointer they pass. Without the frame's
    // explorer interface the lambda does not run, so the explorer view is not told either.
    RaiseEvent<IExplorerEvents>(location, L"OnExplorerEvent", [&](auto& frame, BSTR) {
        (frame.*method)(Bstr(first).Get(), Bstr(second).Get());
        // The view is told after the frame, and gets just the second text; the first goes to the
        // frame alone.
        m_uiManager.NotifyControl(kExplorerView, NotificationKind::Explorer, second);
    });
}

void CDTMBaseImpl::NotifyExplorer1(std::wstring_view first, std::wstring_view second)
{
    NotifyExplorer(Here(), &IExplorerEvents::OnExplorerEvent1, first, second);
}

void CDTMBaseImpl::NotifyExplorer2(std::wstring_view first, std::wstring_view second)
{
    NotifyExplorer(Here(), &IExplorerEvents::OnExplorerEvent4, first, second);
}

void CDTMBaseImpl::NotifyExplorer3(std::wstring_view first, std::wstring_view second)
{
    NotifyExplorer(Here(), &IExplorerEvents::OnExplorerEvent3, first, second);
}
