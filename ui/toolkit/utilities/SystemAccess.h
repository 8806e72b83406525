#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <windows.h>

/// The extent of one line of text in the window; without a font, in the one that a fresh device context holds.
int GetTextWidth(HWND window, std::wstring_view line, HFONT font = nullptr);
int GetTextHeight(HWND window, std::wstring_view line, HFONT font = nullptr);

/// The font of the layout-described controls.
HFONT DefaultGuiFont();

/// The folder of the module's file, with the trailing backslash.
std::wstring GetModuleDirectory(HMODULE module);

/// The empty text for a value that cannot be read, or that takes more than 510 bytes.
std::wstring ReadRegistryString(HKEY root, const std::wstring& subkey, const std::wstring& valueName);

/// Nothing when the clipboard is in use or holds no text.
std::optional<std::wstring> ReadClipboardText(HWND owner);
