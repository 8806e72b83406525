#include "platform/system/HtmlHelp.h"

#include <bit>

#include <windows.h>

namespace {

using HtmlHelpFunction = HWND(WINAPI*)(HWND owner, const wchar_t* file, UINT command, DWORD_PTR data);

constexpr WORD kHtmlHelpOrdinal = 15;
constexpr UINT kDefaultTopicCommand = 0;
constexpr UINT kHelpContextCommand = 15;

} // namespace

bool ShowHtmlHelpContext(const std::wstring& helpFile, std::uint16_t contextId)
{
    // Never freed: the help window runs in this library, and may stay open after the DTM has gone.
    static const HMODULE library = LoadLibraryExW(L"hhctrl.ocx", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    const FARPROC entry = library ? GetProcAddress(library, MAKEINTRESOURCEA(kHtmlHelpOrdinal)) : nullptr;
    if (!entry) {
        return false;
    }
    // Context 0 is the start page. Our help compiler cannot map that number, but makes the page the default topic.
    const UINT command = contextId == 0 ? kDefaultTopicCommand : kHelpContextCommand;
    const HWND window =
        std::bit_cast<HtmlHelpFunction>(entry)(GetDesktopWindow(), helpFile.c_str(), command, contextId);
    return IsWindow(window) != FALSE;
}
