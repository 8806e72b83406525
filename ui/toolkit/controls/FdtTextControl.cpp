#include "ui/toolkit/controls/FdtTextControl.h"

#include "platform/window/ole/ControlKeys.h"
#include "platform/xml/Node.h"
#include "ui/toolkit/utilities/Conversions.h"
#include "ui/toolkit/utilities/SystemAccess.h"

#include <algorithm>

namespace {

constexpr win::ControlKind kEditBox{WC_EDITW, WS_VISIBLE | WS_CLIPCHILDREN | WS_TABSTOP | ES_AUTOHSCROLL,
                                    WS_EX_CLIENTEDGE};
constexpr int kBorderWidths = 6;
constexpr wchar_t kPasswordCharacter = L'*';

constexpr struct {
    EditCommand command;
    bool selectAll;
    UINT message;
} kEditCommands[] = {
    {EditCommand::Clear, false, WM_CLEAR}, {EditCommand::ClearAll, true, WM_CLEAR},
    {EditCommand::Copy, false, WM_COPY},   {EditCommand::Cut, false, WM_CUT},
    {EditCommand::Paste, false, WM_PASTE}, {EditCommand::SelectAll, true, WM_NULL},
    {EditCommand::Undo, false, EM_UNDO},
};

} // namespace

CFdtTextControl::CFdtTextControl(const ControlContext& context)
    : CInputControlBase(context, kFieldSize),
      m_edit([this](const win::Message& message) { return OnEditMessage(message); },
             [this](const win::Message& message) { return OnReflected(message); })
{
}

void CFdtTextControl::Create()
{
    if (IsAttached()) {
        return;
    }
    win::Box box = CreateLabelAndIcon();
    if (m_sizeToLength) {
        const int64_t widest = int64_t{GetTextWidth(GetViewWindow(), L"W", DefaultGuiFont())} * m_maxLength;
        box.width = std::max(box.width, ClampExtent(widest + kBorderWidths));
    }
    CreateChild(m_edit, kEditBox, box);
    CreateUnit(box);
    SetWindowContextHelpId(m_edit, GetHelpContextId());
    PrepareEdit();
}

void CFdtTextControl::Attach(HWND label, HWND icon, HWND edit, HWND unit)
{
    AttachDecorations(label, icon, unit);
    m_edit.Subclass(edit);
    m_edit.ModifyStyle(0, ES_AUTOHSCROLL);
    if (Edit().IsReadOnly() || !m_edit.IsEnabled()) {
        SetReadOnly(true);
    }
    PrepareEdit();
}

void CFdtTextControl::PrepareEdit()
{
    SetMaxLength(m_maxLength);
}

void CFdtTextControl::SetMaxLength(int length)
{
    if (length < 0) {
        return;
    }
    m_maxLength = length;
    const auto limit = static_cast<size_t>(length);
    Edit().SetLimit(limit);
    if (const std::wstring shown = m_edit.Text(); shown.size() > limit) {
        m_edit.SetText(shown.substr(0, limit));
        m_edit.Send(EM_SETSEL, limit, length);
    }
}

void CFdtTextControl::SetPasswordStyle()
{
    m_edit.Send(EM_SETPASSWORDCHAR, kPasswordCharacter);
}

void CFdtTextControl::ReadValue(const xml::Node& controlData)
{
    ReadValidator(controlData);
    m_edit.SetText(controlData.Attribute(L"value"));
    m_edit.Send(EM_SETMODIFY, FALSE);
    ReadEnabled(controlData);
    if (const auto length = controlData.FindAttribute(L"stringLength")) {
        SetMaxLength(StringToInt(*length));
    }
    ReadVisible(controlData);
    ReadHelpContextId(controlData);
    if (GetHelpContextId() != 0) {
        SetWindowContextHelpId(m_edit, GetHelpContextId());
    }
}

void CFdtTextControl::CommitEdit()
{
    if (GetContext().controller && Edit().IsModified()) {
        // Cleared first: a handler that opens a dialog takes the focus, which would commit again.
        m_edit.Send(EM_SETMODIFY, FALSE);
        CTextDataSetEvent event(GetEventSource(), m_edit.Text(), CheckInput());
        Report(event);
    }
    UpdateStatusIndicator();
}

win::Reply CFdtTextControl::OnEditMessage(const win::Message& message)
{
    if (message.id == WM_GETDLGCODE) {
        // Enter takes in what was typed, so neither a dialog nor the frame has it while there is some.
        return win::AskForKeysWhileTyped(message, {VK_RETURN});
    }
    if (message.id == WM_KILLFOCUS || (message.id == WM_KEYUP && message.wParam == VK_RETURN)) {
        CommitEdit();
    } else if (message.id == WM_COMMAND) {
        return OnEditCommand(static_cast<EditCommand>(LOWORD(message.wParam)));
    }
    return {};
}

win::Reply CFdtTextControl::OnEditCommand(EditCommand command) const
{
    for (const auto& row : kEditCommands) {
        if (row.command == command) {
            if (row.selectAll) {
                Edit().SelectAll();
            }
            return m_edit.Send(row.message);
        }
    }
    return {};
}

win::Reply CFdtTextControl::OnReflected(const win::Message& message)
{
    if (message.id != WM_COMMAND || message.Code() != EN_CHANGE) {
        return {};
    }
    if (!AreEventsBlocked()) {
        UpdateStatusIndicator();
    }
    return 0;
}

bool CFdtPackedAsciiControl::IsCharAllowed(wchar_t character)
{
    return (character >= L' ' && character <= L'_') || (character >= L'a' && character <= L'z') || character == L'\b';
}

void CFdtPackedAsciiControl::PrepareEdit()
{
    Edit().ModifyStyle(0, ES_UPPERCASE);
    CFdtTextControl::PrepareEdit();
}

win::Reply CFdtPackedAsciiControl::OnEditMessage(const win::Message& message)
{
    const bool refused = (message.id == WM_CHAR && !IsCharAllowed(static_cast<wchar_t>(message.wParam))) ||
                         (message.id == WM_PASTE && !CheckPaste());
    return refused ? 0 : CFdtTextControl::OnEditMessage(message);
}

bool CFdtPackedAsciiControl::CheckPaste() const
{
    const std::optional<std::wstring> pasted = ReadClipboardText(Edit());
    return pasted && std::ranges::all_of(*pasted, IsCharAllowed);
}
