#include "platform/window/ole/ControlKeys.h"

#include <algorithm>
#include <commctrl.h>
#include <iterator>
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

} // namespace

bool UsesKey(const MSG& message)
{
    if (message.message != WM_KEYDOWN) {
        // Alt with a key: the frame's menus. A window that asks for a key acts on it as it goes down, which with Alt
        // it does not.
        return false;
    }
    const auto dialogCode = static_cast<UINT>(
        SendMessageW(message.hwnd, WM_GETDLGCODE, message.wParam, reinterpret_cast<LPARAM>(&message)));
    const bool comboBox = IsOfClass(message.hwnd, WC_COMBOBOXW) || IsOfClass(GetParent(message.hwnd), WC_COMBOBOXW);
    if (dialogCode & DLGC_WANTMESSAGE) {
        // A window asks for a key that it acts on, such as Enter in a field that takes in what was typed on it.
        return true;
    }
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool field = (dialogCode & DLGC_HASSETSEL) != 0;
    // A field that is only read shows its text to be selected and copied, and takes nothing that would change it.
    const bool editable = field && !IsReadOnlyField(message.hwnd);
    // A field takes what is typed into it, a list or a tree goes to the entry whose name is typed, and the grid asks
    // for characters only where they open its current cell.
    const bool typed = (dialogCode & DLGC_WANTCHARS) != 0 && (!field || editable);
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
    case VK_PRIOR:
    case VK_NEXT:
        return field || (dialogCode & DLGC_WANTARROWS);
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
    // Escape, for one, makes a character too, but not one that is typed.
    const bool printable = MapVirtualKeyW(static_cast<UINT>(message.wParam), MAPVK_VK_TO_CHAR) >= L' ';
    return typed && printable;
}

LRESULT AskForKeys(const Message& message, std::initializer_list<WPARAM> keys)
{
    return AskForKeys(message, DefSubclassProc(message.window, message.id, message.wParam, message.lParam), keys);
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
    const SHORT typing = VkKeyScanW(static_cast<wchar_t>(character.wParam));
    return typing != -1 ? m_byKey[static_cast<std::size_t>(typing) & 0xFF] : m_last;
}

} // namespace win
