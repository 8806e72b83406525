#pragma once

#include "dtm/foundation/threading/ProgressTicker.h"

#include <string_view>

/// The FDT events towards the frame. Any thread that has initialised COM may raise them. A missing frame or a
/// failing call is logged and never reaches the caller.
class IDTMNotification : public IProgressSink {
public:
    virtual void SignalParameterChanged() = 0;
    /// True when the frame accepted the request.
    virtual bool SignalSaveRequest() = 0;
    virtual void SignalFunctionChanged() = 0;
    virtual void SignalFunctionFinished(std::wstring_view invokeId, bool success) = 0;
    virtual void SingalApplicationClosed(std::wstring_view invokeId) = 0;
    virtual void SignalPreparedToRelease() = 0;
    virtual void SignalScanResponse(std::wstring_view invokeId, std::wstring_view response) = 0;
    virtual void SignalError(std::wstring_view message) = 0;
    virtual void SignalOnlineStateChanged(bool online) = 0;
    virtual void SignalPreparedToReleaseCommunication() = 0;

    /// A successful transfer first marks the data set as loaded and publishes it, which can fail. They answer whether
    /// the frame heard of a success, so that the user interfaces hear the same.
    virtual bool SignalUploadFinished(std::wstring_view invokeId, bool success) = 0;
    virtual bool SignalDownloadFinished(std::wstring_view invokeId, bool success) = 0;

    virtual void SignalPrint(long functionId, bool checkPrintable) = 0;
    virtual bool SignalAuditTrailTransaction(bool start) = 0;
    virtual void SignalAuditTrailEvent(std::wstring_view document) = 0;

    virtual void NotifyExplorer1(std::wstring_view first, std::wstring_view second) = 0;
    virtual void NotifyExplorer2(std::wstring_view first, std::wstring_view second) = 0;
    virtual void NotifyExplorer3(std::wstring_view first, std::wstring_view second) = 0;
};
