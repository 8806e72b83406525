#pragma once

#include "platform/system/Win32.h"

#include <cstdint>
#include <string_view>

/// The names and numbers by which frames and user interfaces know this DTM.
namespace Product {

constexpr GUID kClassId{0x9B935169, 0xCEB1, 0x47AC, {0x86, 0x03, 0x43, 0x42, 0xA3, 0x24, 0xE4, 0x00}};
constexpr std::wstring_view kDeviceTypeName = L"Kestrovane RV/JW Tandro";

constexpr std::wstring_view kOfflineProgId = L"KestrovanePBGUIOffline.Diagnosticview";
constexpr std::wstring_view kOnlineProgId = L"KestrovanePBGUI.Diagnosticview";

constexpr long kOfflineFunction = 2;
constexpr long kOnlineFunction = 3;
constexpr long kIdentifyFunction = 12;

// In the DTM's folder.
constexpr std::wstring_view kGsdFile = L"DRVT0F4C.gsd";
constexpr std::wstring_view kIconFile = L"Device.ico";
constexpr std::wstring_view kLanguageFile = L"\\XML\\Language.xml";
constexpr std::wstring_view kLogFile = L"log.txt";
// Where the log goes instead when the DTM's folder takes no files, under the user's %LOCALAPPDATA%.
constexpr std::wstring_view kUserLogFolder = L"Kestrovane\\KestrovanePBDTM";

// The log is a ring of numbered files beside it, the oldest of which is emptied when the newest is full. No file
// passes its limit, so the ring holds at most 50 MB.
constexpr std::uint32_t kLogFiles = 10;
constexpr std::uint32_t kLogFileLimitBytes = 5'000'000;

} // namespace Product
