#pragma once

#include "rig/common/Bytes.h"
#include "rig/common/Dispatcher.h"
#include "rig/common/Script.h"
#include "rig/frame/Documents.h"

#include "interfaces/TypeLibraries.h"
#include "platform/com/Bstr.h"
#include "platform/com/Object.h"

#include <deque>
#include <map>

namespace rig {

/// One call of a DTM into the frame. Its text is the method and the arguments that are not empty:
/// "OnUploadFinished up-1 true".
struct Call {
    template <class... Arguments>
    Call(const char* name, Arguments... values) : method(name), arguments{Spell(values)...}
    {
    }

    std::string Text() const;

    std::string method;
    std::vector<std::wstring> arguments;

private:
    static std::wstring Spell(BSTR text) { return com::Text(text); }
    static std::wstring Spell(LONG number) { return std::to_wstring(number); }
    static std::wstring Spell(VARIANT_BOOL flag);
};

enum class Outcome {
    Grant,
    Refuse, ///< S_OK with a false or empty result.
    Fail,   ///< E_FAIL.
};

/// One DTM's place in the project.
struct ProjectNode {
    com::Ptr<IDtm> dtm;
    /// The path of the channel below which it hangs.
    std::wstring parentChannel;
    /// As of the last save request.
    Bytes dataSet;
    /// Locks granted less unlocks asked for; 0 when they balance.
    int locks = 0;
    bool lockedByOther = false;
    /// How often another DTM has got this one from the topology and not given it back.
    int loans = 0;
};

/// The side of an FDT frame that DTMs call: container, events, dialogs, control requests and topology. It lives on one
/// single-threaded apartment and journals every call. Make it with com::Make.
class Frame : public com::Object<com::Dual<IFdtContainer, kFdtLibrary>, com::Dual<IDtmEvents, kFdtLibrary>,
                                 com::Dual<IDtmEvents2, kFdtLibrary>, com::Dual<IDtmScanEvents, kFdtLibrary>,
                                 com::Dual<IDtmAuditTrailEvents, kFdtLibrary>, com::Dual<IFdtActiveX, kFdtLibrary>,
                                 com::Dual<IFdtDialog, kFdtLibrary>, com::Dual<IFdtTopology, kFdtLibrary>> {
public:
    /// Answers a user message with the name of a button.
    using DialogHandler = std::function<std::wstring(const UserMessage&)>;
    using OpenHandler = std::function<void(const std::wstring& systemTag, const std::wstring& functionCall)>;
    using CloseHandler = std::function<void()>;

    Journal<Call>& Calls() { return m_calls; }
    /// The user messages among the calls.
    std::vector<UserMessage> Dialogs() const;

    /// Answers the next calls that match `pattern` otherwise than usual.
    void Answer(std::string pattern, Outcome outcome, int times = 1);
    /// Runs `action` inside the next calls that match `pattern`, as a frame that calls back at once would.
    void During(std::string pattern, std::function<void()> action, int times = 1);
    /// Forgets what Answer and During have asked for.
    void Recover();
    /// Makes the frame one that lacks an interface.
    void Hide(REFIID iid) { m_hidden.push_back(iid); }
    void SetSchemaPath(std::wstring path) { m_schemaPath = std::move(path); }

    /// Queues the button, such as L"buttonYes", for the next user message. With none queued the handler decides,
    /// and without a handler the message's default button is pressed.
    void PressInNextDialog(std::wstring button) { m_buttons.push_back(std::move(button)); }
    void SetDialogHandler(DialogHandler handler) { m_dialogHandler = std::move(handler); }

    /// The handlers run after the DTM's request has returned. A request that has none is refused.
    void SetOpenHandler(OpenHandler handler) { m_openHandler = std::move(handler); }
    /// An empty handler withdraws the earlier one.
    void SetCloseHandler(const std::wstring& invokeId, CloseHandler handler);

    /// The node of a system tag, made when it is first asked for.
    ProjectNode& Node(const std::wstring& systemTag) { return m_nodes[systemTag]; }
    /// Another user takes or returns the lock of a data set, and its DTM is told.
    void SetLockedByOther(const std::wstring& systemTag, bool locked);

    // IFdtContainer
    STDMETHODIMP SaveRequest(BSTR systemTag, VARIANT_BOOL* result) override;
    STDMETHODIMP LockDataSet(BSTR systemTag, VARIANT_BOOL* result) override;
    STDMETHODIMP UnlockDataSet(BSTR systemTag, VARIANT_BOOL* result) override;
    STDMETHODIMP GetXMLSchemaPath(BSTR* path) override;

    // IDtmEvents, IDtmEvents2 and IDtmScanEvents
    STDMETHODIMP OnParameterChanged(BSTR systemTag, BSTR parameter) override
    {
        return Hear({"OnParameterChanged", systemTag, parameter});
    }
    STDMETHODIMP OnErrorMessage(BSTR systemTag, BSTR message) override
    {
        return Hear({"OnErrorMessage", systemTag, message});
    }
    STDMETHODIMP OnProgress(BSTR systemTag, BSTR title, LONG percent, VARIANT_BOOL show) override
    {
        return Hear({"OnProgress", systemTag, title, percent, show});
    }
    STDMETHODIMP OnUploadFinished(BSTR invokeId, VARIANT_BOOL success) override
    {
        return Hear({"OnUploadFinished", invokeId, success});
    }
    STDMETHODIMP OnDownloadFinished(BSTR invokeId, VARIANT_BOOL success) override
    {
        return Hear({"OnDownloadFinished", invokeId, success});
    }
    STDMETHODIMP OnApplicationClosed(BSTR invokeId) override { return Hear({"OnApplicationClosed", invokeId}); }
    STDMETHODIMP OnFunctionChanged(BSTR systemTag) override { return Hear({"OnFunctionChanged", systemTag}); }
    STDMETHODIMP OnPrint(BSTR systemTag, BSTR functionCall) override
    {
        return Hear({"OnPrint", systemTag, functionCall});
    }
    STDMETHODIMP OnOnlineStateChanged(BSTR systemTag, VARIANT_BOOL online) override
    {
        return Hear({"OnOnlineStateChanged", systemTag, online});
    }
    STDMETHODIMP OnPreparedToRelease(BSTR systemTag) override { return Hear({"OnPreparedToRelease", systemTag}); }
    STDMETHODIMP OnPreparedToReleaseCommunication(BSTR systemTag) override
    {
        return Hear({"OnPreparedToReleaseCommunication", systemTag});
    }
    STDMETHODIMP OnInvokedFunctionFinished(BSTR invokeId, VARIANT_BOOL success) override
    {
        return Hear({"OnInvokedFunctionFinished", invokeId, success});
    }
    STDMETHODIMP OnScanResponse(BSTR invokeId, BSTR response) override
    {
        return Hear({"OnScanResponse", invokeId, response});
    }
    STDMETHODIMP OnStateChanged(BSTR systemTag, BSTR transition) override
    {
        return Hear({"OnStateChanged", systemTag, transition});
    }
    STDMETHODIMP Reserved8(BSTR, BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP Reserved10(BSTR) override { return E_NOTIMPL; }

    // IDtmAuditTrailEvents
    STDMETHODIMP OnStartTransaction(BSTR systemTag, VARIANT_BOOL* result) override;
    STDMETHODIMP OnAuditTrailEvent(BSTR systemTag, BSTR logEntry) override
    {
        return Hear({"OnAuditTrailEvent", systemTag, logEntry});
    }
    STDMETHODIMP OnEndTransaction(BSTR systemTag, VARIANT_BOOL* result) override;

    // IFdtActiveX and IFdtDialog
    STDMETHODIMP OpenActiveXControlRequest(BSTR systemTag, BSTR functionCall, VARIANT_BOOL* result) override;
    STDMETHODIMP CloseActiveXControlRequest(BSTR invokeId, VARIANT_BOOL* result) override;
    STDMETHODIMP UserDialog(BSTR systemTag, BSTR userMessage, BSTR* answer) override;

    // IFdtTopology
    STDMETHODIMP GetChildNodes(BSTR systemTag, BSTR channelPath, BSTR* children) override;
    STDMETHODIMP CreateChild(BSTR deviceType, BSTR channelPath, BSTR* systemTag) override;
    STDMETHODIMP DeleteChild(BSTR systemTag, BSTR channelPath, VARIANT_BOOL* result) override;
    STDMETHODIMP GetDtmForSystemTag(BSTR systemTag, IDtm** dtm) override;
    STDMETHODIMP ReleaseDtmForSystemTag(BSTR systemTag, VARIANT_BOOL* result) override;
    STDMETHODIMP Reserved1() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved6() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved7() override { return E_NOTIMPL; }

protected:
    IUnknown* FindInterface(REFIID iid) noexcept override;

private:
    /// Journals a call, and runs `grant` unless the script says otherwise.
    HRESULT Serve(Call call, const std::function<void()>& grant);
    HRESULT Hear(Call event)
    {
        return Serve(std::move(event), [] {});
    }
    HRESULT Decide(Call call, VARIANT_BOOL* result, const std::function<bool()>& decide);
    HRESULT Tell(Call call, BSTR* result, const std::function<std::wstring()>& tell);

    std::wstring ChooseButton(const UserMessage& message);

    Journal<Call> m_calls;
    Script<Outcome> m_outcomes;
    Script<std::function<void()>> m_actions;
    std::vector<IID> m_hidden;
    std::wstring m_schemaPath;
    std::deque<std::wstring> m_buttons;
    DialogHandler m_dialogHandler;
    OpenHandler m_openHandler;
    std::map<std::wstring, CloseHandler> m_closeHandlers;
    std::map<std::wstring, ProjectNode> m_nodes;
    int m_childrenCreated = 0;
    Dispatcher m_dispatcher;
};

} // namespace rig
