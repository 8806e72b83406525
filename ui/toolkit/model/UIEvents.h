#pragma once

#include "ui/toolkit/descriptors/Choice.h"

#include <cstdint>
#include <string>
#include <utility>

class IUIEventCallback;

enum class UIEventType {
    TextDataSet = 2,
    Action = 3,
    StatusArea = 4,
    ViewRequest = 5,
    ComboBoxSet = 7,
    BitEnumSet = 9,
    ViewActivated = 10,
    GenericSet = 11,
    OptionSet = 13,
    ViewChanging = 14,
};

/// Something the user did. An event lives on its raiser's stack for one call; a handler must not keep it.
class CUIEventBase {
public:
    virtual ~CUIEventBase() = default;

    /// Calls the one callback that belongs to the event's class, and returns its answer.
    virtual bool Accept(IUIEventCallback& callback) = 0;

    UIEventType GetType() const { return m_type; }

    /// Refuses the user's input; the raiser shows the message.
    void Reject(std::wstring message);
    bool HasFailed() const { return m_failed; }
    const std::wstring& GetErrorMessage() const { return m_message; }

protected:
    explicit CUIEventBase(UIEventType type) : m_type(type) {}

private:
    UIEventType m_type;
    bool m_failed = false;
    std::wstring m_message;
};

/// The actions of the frame around the views, as opposed to those that a layout gives its buttons.
namespace FrameAction {
constexpr int kToggleNavigation = 10;
constexpr int kShowHelp = 11;
constexpr int kApplyOnline = 100;
constexpr int kDiscardAndClose = 200;
constexpr int kApplyOffline = 300;
constexpr int kDiscardAndCloseOffline = 400;
} // namespace FrameAction

/// The action id of a button or picture that has none.
constexpr int kNoAction = -1;

enum class ButtonState { Unchecked = 0, Checked = 1, Push = 2 };

/// A button, a toolbar button or a picture was clicked.
class CActionEvent : public CUIEventBase {
public:
    explicit CActionEvent(int actionId) : CUIEventBase(UIEventType::Action), m_actionId(actionId) {}
    bool Accept(IUIEventCallback& callback) override;

    int GetActionId() const { return m_actionId; }
    ButtonState GetState() const { return m_state; }
    void SetState(ButtonState state) { m_state = state; }
    const std::wstring& GetText() const { return m_text; }
    void SetText(std::wstring text) { m_text = std::move(text); }

private:
    int m_actionId;
    ButtonState m_state = ButtonState::Push;
    std::wstring m_text;
};

/// A pane of the status area was clicked.
class CStatusAreaEvent : public CUIEventBase {
public:
    explicit CStatusAreaEvent(int itemId) : CUIEventBase(UIEventType::StatusArea), m_itemId(itemId) {}
    bool Accept(IUIEventCallback& callback) override;

    int GetItemId() const { return m_itemId; }
    int GetState() const { return m_state; }
    void SetState(int state) { m_state = state; }

private:
    int m_itemId;
    int m_state = 0;
};

/// An event that concerns one view.
class CViewEvent : public CUIEventBase {
public:
    int GetViewId() const { return m_viewId; }

protected:
    CViewEvent(UIEventType type, int viewId) : CUIEventBase(type), m_viewId(viewId) {}

private:
    int m_viewId;
};

/// A view that does not exist yet is to be shown; the handler creates it.
class CViewRequestEvent : public CViewEvent {
public:
    explicit CViewRequestEvent(int viewId) : CViewEvent(UIEventType::ViewRequest, viewId) {}
    bool Accept(IUIEventCallback& callback) override;
};

/// A view, or a page of a tabbed view, has come to the front.
class CViewActivatedEvent : public CViewEvent {
public:
    explicit CViewActivatedEvent(int viewId) : CViewEvent(UIEventType::ViewActivated, viewId) {}
    bool Accept(IUIEventCallback& callback) override;
};

/// The navigation tree is about to move to another view; the handler may forbid it.
class CViewChangingEvent : public CUIEventBase {
public:
    CViewChangingEvent(int currentViewId, int requestedViewId);
    bool Accept(IUIEventCallback& callback) override;

    int GetCurrentViewId() const { return m_currentViewId; }
    int GetRequestedViewId() const { return m_requestedViewId; }
    bool IsAllowed() const { return m_allowed; }
    void SetAllowed(bool allowed) { m_allowed = allowed; }

private:
    int m_currentViewId;
    int m_requestedViewId;
    bool m_allowed = true;
};

/// The control in which the user set a value.
struct EventSource {
    int viewId = 0;
    int controlId = 0;
    std::wstring tag;
    bool instanceDataset = false;
};

/// The user set the value of a control.
class CSetEvent : public CViewEvent {
public:
    int GetControlId() const { return m_source.controlId; }
    const std::wstring& GetTag() const { return m_source.tag; }
    bool IsInstanceDataset() const { return m_source.instanceDataset; }

protected:
    CSetEvent(UIEventType type, EventSource source);

private:
    EventSource m_source;
};

/// A text was committed, whether or not the control's validator accepts it.
class CTextDataSetEvent : public CSetEvent {
public:
    CTextDataSetEvent(EventSource source, std::wstring newText, bool valid);
    bool Accept(IUIEventCallback& callback) override;

    const std::wstring& GetNewText() const { return m_newText; }
    bool IsValid() const { return m_valid; }

private:
    std::wstring m_newText;
    bool m_valid;
};

/// An entry of a combo box was picked.
class CComboBoxSetEvent : public CSetEvent {
public:
    CComboBoxSetEvent(EventSource source, CChoice choice, int chosenIndex);
    bool Accept(IUIEventCallback& callback) override;

    const CChoice& GetChoice() const { return m_choice; }
    int GetChosenIndex() const { return m_chosenIndex; }

private:
    CChoice m_choice;
    int m_chosenIndex;
};

/// Another button of an option group was chosen.
class COptionSetEvent : public CSetEvent {
public:
    COptionSetEvent(EventSource source, CChoice choice);
    bool Accept(IUIEventCallback& callback) override;

    const CChoice& GetChoice() const { return m_choice; }

private:
    CChoice m_choice;
};

/// A bit of a bit enumeration was ticked or cleared.
class CBitEnumSetEvent : public CSetEvent {
public:
    CBitEnumSetEvent(EventSource source, uint32_t newValue, bool valid);
    bool Accept(IUIEventCallback& callback) override;

    uint32_t GetNewValue() const { return m_newValue; }
    bool IsValid() const { return m_valid; }

private:
    uint32_t m_newValue;
    bool m_valid;
};

/// A value set as text. Custom controls derive their events from it; no control of the toolkit raises one.
class CGenericSetEvent : public CSetEvent {
public:
    virtual std::wstring GetText() const = 0;

protected:
    explicit CGenericSetEvent(EventSource source) : CSetEvent(UIEventType::GenericSet, std::move(source)) {}
};

/// Receives events by their class. Each operation answers whether it has handled the event.
class IUIEventCallback {
public:
    virtual ~IUIEventCallback() = default;

    virtual bool OnAction(CActionEvent&) { return false; }
    virtual bool OnViewActivated(CViewActivatedEvent&) { return false; }
    virtual bool OnViewRequest(CViewRequestEvent&) { return false; }
    virtual bool OnBitEnumSet(CBitEnumSetEvent&) { return false; }
    virtual bool OnComboBoxSet(CComboBoxSetEvent&) { return false; }
    virtual bool OnTextDataSet(CTextDataSetEvent&) { return false; }
    /// For the events of custom controls.
    virtual bool OnReserved(CUIEventBase&) { return false; }
    virtual bool OnOptionSet(COptionSetEvent&) { return false; }
    virtual bool OnStatusArea(CStatusAreaEvent&) { return false; }
    virtual bool OnViewChanging(CViewChangingEvent&) { return false; }
};
