#include "platform/window/ole/ControlKeys.h"

#include "platform/window/Controls.h"

#include <algorithm>
#include <commctrl.h>
#include <iterator>
#include <optional>
#include <string_view>

namespace win {

namespace {

std::size_t KeyOf(const MSG& message)
{
    return message.wParam & 0xFF;
}

/// With the bit of the keys right of the main block, as a key's messages carry it.
std::size_t ScanCodeOf(const MSG& message)
{
    constexpr int kScanCodeShift = 16;
    constexpr LPARAM kScanCodeBits = 0x1FF;
    return static_cast<std::size_t>((message.lParam >> kScanCodeShift) & kScanCodeBits);
}

bool IsOfClass(HWND window, std::wstring_view name)
{
    wchar_t found[16]{};
    const int length = GetClassNameW(window, found, static_cast<int>(std::size(found)));
    return CompareStringOrdinal(found, length, name.data(), static_cast<int>(name.size()), TRUE) == CSTR_EQUAL;
}

bool IsReadOnlyField(HWND window)
{
    return IsOfClass(window, WC_EDITW) && (GetWindowLongW(window, GWL_STYLE) & ES_READONLY) != 0;
}

bool IsKeypadKey(WPARAM key)
{
    return key >= VK_NUMPAD0 && key <= VK_DIVIDE;
}

/// The system names no character for the keypad's digits, whose keys type digits only while Num Lock is on.
wchar_t CharacterOfKeypadKey(WPARAM key)
{
    return key <= VK_NUMPAD9 ? static_cast<wchar_t>(L'0' + (key - VK_NUMPAD0))
                             : static_cast<wchar_t>(MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_CHAR));
}

/// The key of the keypad that types a character, if any does.
std::optional<std::size_t> KeypadKeyTyping(wchar_t character)
{
    for (WPARAM key = VK_NUMPAD0; key <= VK_DIVIDE; ++key) {
        if (key != VK_SEPARATOR && CharacterOfKeypadKey(key) == character) {
            return key;
        }
    }
    return std::nullopt;
}

/// Escape, for one, makes a character too, but not one that is typed.
bool TypesACharacter(WPARAM key)
{
    return (IsKeypadKey(key) && key != VK_SEPARATOR) ||
           MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_CHAR) >= L' ';
}

bool HasEntryBeginningWithASpace(HWND list, UINT find, LRESULT none)
{
    return SendMessageW(list, find, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L" ")) != none;
}

/// What a window that asks for characters does with the one that a key types. A field takes it where it can be edited.
/// A list and a tree go to the entry whose name begins with what is typed, Space among it only where an entry begins
/// with one; Space marks entries in a list of which several may be chosen, and checks a tree's box. A tab control does
/// nothing with characters, though it asks for them. A window of ours asks for them only where it uses them, such as
/// the grid where they open its current cell.
bool ActsOnCharacter(const MSG& key, bool field, bool editable)
{
    if (field) {
        return editable;
    }
    const HWND window = key.hwnd;
    const auto style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
    const bool space = key.wParam == VK_SPACE;
    if (IsOfClass(window, WC_TABCONTROLW)) {
        return false;
    }
    if (IsOfClass(window, WC_LISTBOXW)) {
        constexpr DWORD kSeveralChosen = LBS_MULTIPLESEL | LBS_EXTENDEDSEL;
        // One whose owner hears what is typed gets every character.
        constexpr DWORD kOwnerHears = LBS_WANTKEYBOARDINPUT;
        return !space || (style & (kSeveralChosen | kOwnerHears)) ||
               HasEntryBeginningWithASpace(window, LB_FINDSTRING, LB_ERR);
    }
    if (IsOfClass(window, WC_COMBOBOXW)) {
        return !space || HasEntryBeginningWithASpace(window, CB_FINDSTRING, CB_ERR);
    }
    if (IsOfClass(window, WC_TREEVIEWW)) {
        return !space || (style & TVS_CHECKBOXES);
    }
    return true;
}

/// Whether a window goes through what it holds by pages, with Ctrl or without: a field of several lines, a list, a box
/// of choices and a tree do. Asking for the arrows does not say so: a tab control, a toolbar and a dialog that holds
/// the focus itself ask for them to go from tab to tab, button to button or control to control, and have no pages. A
/// window of ours that pages asks for the keys.
bool HasPages(HWND window, bool field, bool comboBox)
{
    if (field) {
        return (GetWindowLongW(window, GWL_STYLE) & ES_MULTILINE) != 0;
    }
    return comboBox || IsOfClass(window, WC_LISTBOXW) || IsOfClass(window, WC_TREEVIEWW);
}

} // namespace

bool UsesKey(const MSG& message)
{
    const bool comboBox = IsOfClass(message.hwnd, WC_COMBOBOXW) || IsOfClass(GetParent(message.hwnd), WC_COMBOBOXW);
    if (message.message == WM_SYSKEYDOWN) {
        // Alt with a key: the frame's menus, but for Alt with an arrow up or down, which opens or closes the list of a
        // box of choices as F4 does. A window that asks for a key acts on it as it goes down, which with Alt it does
        // not.
        return comboBox && (message.wParam == VK_DOWN || message.wParam == VK_UP);
    }
    if (message.message != WM_KEYDOWN) {
        return false;
    }
    const bool control = GetKeyState(VK_CONTROL) < 0;
    if (control && GetKeyState(VK_MENU) < 0) {
        // Alt with Ctrl comes as a plain key, but is a shortcut's as Alt alone is, whatever the key does with Ctrl
        // alone. Where Windows reports the keyboard's AltGr so, the character that it types follows as a message of its
        // own, which the frame hands on to the window; under Wine AltGr is a key of its own, and the key after it a
        // plain one.
        return false;
    }
    const auto dialogCode = static_cast<UINT>(
        SendMessageW(message.hwnd, WM_GETDLGCODE, message.wParam, reinterpret_cast<LPARAM>(&message)));
    if (dialogCode & DLGC_WANTMESSAGE) {
        // A window asks for a key that it acts on, such as Enter in a field that takes in what was typed on it.
        return true;
    }
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool field = (dialogCode & DLGC_HASSETSEL) != 0;
    // A field that is only read shows its text to be selected and copied, and takes nothing that would change it.
    const bool editable = field && !IsReadOnlyField(message.hwnd);
    const bool typed = (dialogCode & DLGC_WANTCHARS) != 0 && TypesACharacter(message.wParam) &&
                       ActsOnCharacter(message, field, editable);
    switch (message.wParam) {
    case VK_TAB:
        return !control || (dialogCode & DLGC_WANTTAB);
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        return true;
    case VK_HOME:
    case VK_END:
        return field || (dialogCode & DLGC_WANTARROWS);
    case VK_PRIOR:
    case VK_NEXT:
        // Elsewhere, with Ctrl or without, they are the frame's pages and documents.
        return HasPages(message.hwnd, field, comboBox);
    case VK_RETURN:
        return (dialogCode & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
    case VK_SPACE:
        return !control && (typed || (dialogCode & DLGC_BUTTON));
    case VK_BACK:
        // The tree goes up to the entry that holds the selected one.
        return editable || IsOfClass(message.hwnd, WC_TREEVIEWW);
    case VK_DELETE:
        return editable;
    case VK_INSERT:
        // Copies, or pastes; alone it does nothing in a field.
        return (field && control) || (editable && shift);
    case VK_F4:
        // Opens the list of a box of choices.
        return !control && comboBox;
    default:
        break;
    }
    if (message.wParam >= VK_F1 && message.wParam <= VK_F24) {
        return false;
    }
    if (control) {
        // Select all and copy; cut, paste and undo.
        constexpr std::wstring_view kReading = L"AC";
        constexpr std::wstring_view kEditing = L"VXZ";
        const auto letter = static_cast<wchar_t>(message.wParam);
        return (field && kReading.find(letter) != std::wstring_view::npos) ||
               (editable && kEditing.find(letter) != std::wstring_view::npos);
    }
    return typed;
}

bool TakesInput(HWND window)
{
    // Shown only where every window that holds it is.
    if (!IsWindowVisible(window)) {
        return false;
    }
    for (; window; window = GetWindowLongW(window, GWL_STYLE) & WS_CHILD ? GetAncestor(window, GA_PARENT) : nullptr) {
        if (!IsWindowEnabled(window)) {
            return false;
        }
    }
    return true;
}

void ReaddressToFocus(MSG& key, HWND control)
{
    if (key.message < WM_KEYFIRST || key.message > WM_KEYLAST) {
        return;
    }
    const auto within = [control](HWND window) { return window && (window == control || IsChild(control, window)); };
    const HWND focus = GetFocus();
    if (!within(key.hwnd) || TakesInput(key.hwnd) || !within(focus) || !TakesInput(focus)) {
        return;
    }
    // The characters of a key are the window's where it went down, whatever has become of that window since: they
    // type nothing into another, and the control's own window, which holds the focus, stands in for that one.
    const bool down = key.message == WM_KEYDOWN || key.message == WM_SYSKEYDOWN;
    const bool up = key.message == WM_KEYUP || key.message == WM_SYSKEYUP;
    key.hwnd = down || up ? focus : control;
}

LRESULT AskForKeys(const Message& message, std::initializer_list<WPARAM> keys)
{
    return AskForKeys(message, DefSubclassProc(message.window, message.id, message.wParam, message.lParam), keys);
}

LRESULT AskForKeysWhileTyped(const Message& message, std::initializer_list<WPARAM> keys)
{
    const LRESULT own = DefSubclassProc(message.window, message.id, message.wParam, message.lParam);
    return Edit(message.window).IsModified() ? AskForKeys(message, own, keys) : own;
}

LRESULT AskForKeys(const Message& message, LRESULT own, std::initializer_list<WPARAM> keys)
{
    const auto* key = reinterpret_cast<const MSG*>(message.lParam);
    const bool asked = key && key->message == WM_KEYDOWN && std::ranges::find(keys, key->wParam) != keys.end();
    return own | (asked ? DLGC_WANTMESSAGE : 0);
}

void UsedKeys::Down(const MSG& key, bool used)
{
    m_down[KeyOf(key)] = used;
    m_byKey[KeyOf(key)] = used;
    m_byScanCode[ScanCodeOf(key)] = used;
    m_wentDown[KeyOf(key)] = ++m_downs;
    m_last = used;
}

bool UsedKeys::Up(const MSG& key)
{
    const bool used = m_down[KeyOf(key)];
    m_down[KeyOf(key)] = false;
    return used;
}

bool UsedKeys::Character(const MSG& character) const
{
    if (const std::size_t scanCode = ScanCodeOf(character); scanCode != 0) {
        return m_byScanCode[scanCode];
    }
    const auto typed = static_cast<wchar_t>(character.wParam);
    const SHORT typing = VkKeyScanW(typed);
    std::optional<std::size_t> key;
    if (typing != -1) {
        key = static_cast<std::size_t>(typing) & 0xFF;
    }
    if (const auto keypad = KeypadKeyTyping(typed);
        keypad && m_wentDown[*keypad] != 0 && (!key || m_wentDown[*keypad] > m_wentDown[*key])) {
        key = keypad;
    }
    return key ? m_byKey[*key] : m_last;
}

} // namespace win
