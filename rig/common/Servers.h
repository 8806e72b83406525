#pragma once

#include "platform/com/Ptr.h"

#include <string>
#include <string_view>
#include <vector>

// The product's DLLs, as they lie beside this program.
namespace rig {

inline constexpr std::wstring_view kStandInServer = L"HelmsgateSatellite_01.dll";
inline constexpr std::wstring_view kSatelliteServer = L"OrbanyteSatellite.dll";
inline constexpr std::wstring_view kDtmServer = L"KestrovanePBDTM.dll";
inline constexpr std::wstring_view kOnlineServer = L"KestrovanePBGUI.dll";
inline constexpr std::wstring_view kOfflineServer = L"KestrovanePBGUIOffline.dll";

/// The names of those that have been built, in the order in which they are registered.
std::vector<std::wstring_view> PresentServers();

void RegisterServer(std::wstring_view name);
void UnregisterServer(std::wstring_view name);
/// Registers all that are present, unless this process has done so before.
void RegisterServers();
/// The type libraries of the interfaces that the servers share, as far as they are registered.
std::vector<com::Ptr<ITypeLib>> InterfaceLibraries();

struct ProcessThread {
    DWORD id;
    /// The module in which it began, or null.
    HMODULE origin;
};
/// The threads of this process.
std::vector<ProcessThread> ProcessThreads();

/// One line for each loaded server that refuses to be unloaded, and for each thread that one has started.
std::vector<std::string> ServerLeftovers();

} // namespace rig
