/*
 * Plays the frame's side of the COM interfaces for the DTMs in its project. Nearly every callback
 * goes through Decide or Tell into Serve, which journals the call, runs an action planned with
 * During and applies an outcome planned with Answer; the callback's own work happens only when
 * that outcome is Grant. Project state such as locks, loans and child nodes sits in the nodes,
 * keyed by system tag. Requests to open or close a control are posted, so they run after the
 * callback has returned.
 */
#include "rig/frame/Frame.h"

#include "rig/common/Actions.h"
#include "rig/common/Ask.h"
#include "rig/frame/ProjectStream.h"

#include "platform/text/Encoding.h"

namespace rig {

// This line is what planned actions and outcomes are looked up by. Empty arguments leave no gap:
// "DeleteChild" with "Child1" and an empty path gives "DeleteChild Child1".
std::string Call::Text() const
{
    std::string line = method;
    for (const std::wstring& argument : arguments) {
        if (!argument.empty()) {
            line += ' ' + text::ToUtf8(argument);
        }
    }
    return line;
}

std::wstring Call::Spell(VARIANT_BOOL flag)
{
    // A C++ true in place of VARIANT_TRUE must show.
    return flag == VARIANT_TRUE ? L"true" : flag == VARIANT_FALSE ? L"false" : std::to_wstring(flag);
}

std::vector<UserMessage> Frame::Dialogs() const
{
    std::vector<UserMessage> messages;
    for (const Call& call : m_calls.Entries("UserDialog")) {
        // The message is the last argument that UserDialog journals, and this relies on that
        // order. Dialogs that were made to fail are listed too, because Serve journals a call
        // before it looks up the outcome.
        messages.push_back(UserMessage::Parse(call.arguments.back()));
    }
    return messages;
}

void Frame::Answer(std::string pattern, Outcome outcome, int times)
{
    m_outcomes.Add(std::move(pattern), outcome, times);
}

void Frame::During(std::string pattern, std::function<void()> action, int times)
{
    m_actions.Add(std::move(pattern), std::move(action), times);
}

// Drops only what Answer and During have planned. The journal, the project's nodes and the close
// handlers stay.
void Frame::Recover()
{
    m_outcomes.Clear();
    m_actions.Clear();
}

void Frame::SetCloseHandler(const std::wstring& invokeId, CloseHandler handler)
{
    // Nothing of a closed window stays with the frame: what a test counts after many windows is the user interface's.
    if (handler) {
        m_closeHandlers[invokeId] = std::move(handler);
    } else {
        m_closeHandlers.erase(invokeId);
    }
}

void Frame::SetLockedByOther(const std::wstring& systemTag, bool locked)
{
    constexpr std::wstring_view kOtherUser = L"Colleague";

    ProjectNode& node = Node(systemTag);
    // Set before the event, so that a DTM that reacts to it by calling LockDataSet already meets
    // the new state.
    node.lockedByOther = locked;
    if (locked) {
        Ask(node.dtm, &IFdtEvents::OnLockDataSet, systemTag, kOtherUser);
    } else {
        Ask(node.dtm, &IFdtEvents::OnUnlockDataSet, systemTag, kOtherUser);
    }
}

STDMETHODIMP Frame::SaveRequest(BSTR systemTag, VARIANT_BOOL* result)
{
    return Decide({"SaveRequest", systemTag}, result, [&] {
        ProjectNode& node = Node(com::Text(systemTag));
        // A save that throws becomes the answer false rather than a failed call, and the node
        // keeps its earlier data set.
        return SUCCEEDED(com::Guard([&] { node.dataSet = SaveDataSet(node.dtm); }));
    });
}

STDMETHODIMP Frame::LockDataSet(BSTR systemTag, VARIANT_BOOL* result)
{
    return Decide({"LockDataSet", systemTag}, result, [&] {
        ProjectNode& node = Node(com::Text(systemTag));
        // Only a granted lock counts, so that UnlockDataSet can tell a matching call from a
        // surplus one: after one lock the first unlock reaches 0 and is accepted, a second reaches
        // -1 and is refused.
        node.locks += node.lockedByOther ? 0 : 1;
        return !node.lockedByOther;
    });
}

STDMETHODIMP Frame::UnlockDataSet(BSTR systemTag, VARIANT_BOOL* result)
{
    return Decide({"UnlockDataSet", systemTag}, result, [&] { return --Node(com::Text(systemTag)).locks >= 0; });
}

STDMETHODIMP Frame::GetXMLSchemaPath(BSTR* path)
{
    return Tell({"GetXMLSchemaPath"}, path, [&] { return m_schemaPath; });
}

STDMETHODIMP Frame::OnStartTransaction(BSTR systemTag, VARIANT_BOOL* result)
{
    return Decide({"OnStartTransaction", systemTag}, result, [] { return true; });
}

STDMETHODIMP Frame::OnEndTransaction(BSTR systemTag, VARIANT_BOOL* result)
{
    return Decide({"OnEndTransaction", systemTag}, result, [] { return true; });
}

STDMETHODIMP Frame::OpenActiveXControlRequest(BSTR systemTag, BSTR functionCall, VARIANT_BOOL* result)
{
    return Decide({"OpenActiveXControlRequest", systemTag, functionCall}, result, [&] {
        if (!m_openHandler) {
            return false;
        }
        // The handler and both texts are bound by value, because the caller's strings may be freed
        // before this runs. The answer true says only that the request was posted.
        m_dispatcher.Post(std::bind_front(m_openHandler, com::Text(systemTag), com::Text(functionCall)));
        return true;
    });
}

STDMETHODIMP Frame::CloseActiveXControlRequest(BSTR invokeId, VARIANT_BOOL* result)
{
    return Decide({"CloseActiveXControlRequest", invokeId}, result, [&] {
        const std::wstring id = com::Text(invokeId);
        if (!m_closeHandlers.contains(id)) {
            return false;
        }
        m_dispatcher.Post([this, id] {
            // The control may be gone by now, and closing it withdraws the handler that is running.
            if (const auto found = m_closeHandlers.find(id); found != m_closeHandlers.end()) {
                const CloseHandler close = found->second;
                close();
            }
        });
        return true;
    });
}

STDMETHODIMP Frame::UserDialog(BSTR systemTag, BSTR userMessage, BSTR* answer)
{
    return Tell({"UserDialog", systemTag, userMessage}, answer, [&] {
        const std::wstring_view request = com::View(userMessage);
        return UserMessageAnswer(request, ChooseButton(UserMessage::Parse(request)));
    });
}

STDMETHODIMP Frame::GetChildNodes(BSTR systemTag, BSTR channelPath, BSTR* children)
{
    return Tell({"GetChildNodes", systemTag, channelPath}, children, [&] {
        std::vector<std::wstring> found;
        for (const auto& [tag, node] : m_nodes) {
            // A node without a parent channel is not a child, so it stays out even when the path
            // asked for is empty as well.
            if (!node.parentChannel.empty() && node.parentChannel == com::View(channelPath)) {
                found.push_back(tag);
            }
        }
        return SystemTagList(found);
    });
}

STDMETHODIMP Frame::CreateChild(BSTR deviceType, BSTR channelPath, BSTR* systemTag)
{
    return Tell({"CreateChild", deviceType, channelPath}, systemTag, [&] {
        // DeleteChild does not turn the counter back, so after Child1 is deleted the next child is
        // Child2. No DTM is made here; the device type only goes into the journal.
        const std::wstring tag = L"Child" + std::to_wstring(++m_childrenCreated);
        Node(tag).parentChannel = com::Text(channelPath);
        return tag;
    });
}

STDMETHODIMP Frame::DeleteChild(BSTR systemTag, BSTR channelPath, VARIANT_BOOL* result)
{
    return Decide({"DeleteChild", systemTag, channelPath}, result, [&] {
        const std::wstring tag = com::Text(systemTag);
        // The channel has to match before anything is erased, so a wrong path leaves the node in
        // place and answers false.
        return Node(tag).parentChannel == com::View(channelPath) && m_nodes.erase(tag) > 0;
    });
}

STDMETHODIMP Frame::GetDtmForSystemTag(BSTR systemTag, IDtm** dtm)
{
    return com::Guard([&] {
        IDtm*& result = com::Out(dtm);
        return Serve({"GetDtmForSystemTag", systemTag}, [&] {
            ProjectNode& node = Node(com::Text(systemTag));
            // Detach passes the reference on to the caller, who has to release it. The loan is
            // counted after that, so a query that throws leaves the count as it was.
            result = node.dtm.As<IDtm>().Detach();
            ++node.loans;
        });
    });
}

STDMETHODIMP Frame::ReleaseDtmForSystemTag(BSTR systemTag, VARIANT_BOOL* result)
{
    return Decide({"ReleaseDtmForSystemTag", systemTag}, result,
                  [&] { return --Node(com::Text(systemTag)).loans >= 0; });
}

IUnknown* Frame::FindInterface(REFIID iid) noexcept
{
    // A hidden interface is denied even though the class implements it, which lets the frame pose
    // as one without it.
    return std::ranges::count(m_hidden, iid) > 0 ? nullptr : Extend::FindInterface(iid);
}

HRESULT Frame::Serve(Call call, const std::function<void()>& grant)
{
    return com::Guard([&] {
        // Taken before the call is moved into the journal on the next line.
        const std::string text = call.Text();
        m_calls.Add(std::move(call));
        // The action runs while the DTM still waits in its call, and before the outcome is looked
        // up, so it can plan the outcome of this very call with Answer. The journal already holds
        // the call by then.
        if (const auto action = m_actions.Take(text)) {
            RunAction(action);
        }
        const Outcome outcome = m_outcomes.Take(text, Outcome::Grant);
        if (outcome == Outcome::Grant) {
            grant();
        }
        // A call that is neither granted nor failed returns S_OK without its work being done.
        return outcome == Outcome::Fail ? E_FAIL : S_OK;
    });
}

HRESULT Frame::Decide(Call call, VARIANT_BOOL* result, const std::function<bool()>& decide)
{
    return com::Guard([&] {
        VARIANT_BOOL& answer = com::Out(result);
        return Serve(std::move(call), [&] { answer = com::ToVariantBool(decide()); });
    });
}

HRESULT Frame::Tell(Call call, BSTR* result, const std::function<std::wstring()>& tell)
{
    return com::Guard([&] {
        BSTR& answer = com::Out(result);
        // The caller owns the string from here on and frees it, as COM has it for an out BSTR.
        return Serve(std::move(call), [&] { answer = com::Bstr(tell()).Detach(); });
    });
}

std::wstring Frame::ChooseButton(const UserMessage& message)
{
    // Queued buttons come first and are used up one for each dialog. Once they run out the dialog
    // handler decides, and without one the message's own default button does.
    if (m_buttons.empty()) {
        return m_dialogHandler ? RunAction([&] { return m_dialogHandler(message); }) : message.defaultButton;
    }
    const std::wstring button = m_buttons.front();
    m_buttons.pop_front();
    return button;
}

} // namespace rig
