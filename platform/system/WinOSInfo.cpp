#include "platform/system/WinOSInfo.h"

#include "platform/text/Format.h"

namespace {

constexpr std::wstring_view kOtherSystem =
    L"Microsoft OS other than Windows 2000, XP, 2003 Server, 2008 Server, Vista, 7";

constexpr DWORD kMajorOf2000 = 5;
constexpr DWORD kMajorOfVista = 6;

/// By the product type that GetProductInfo gives.
constexpr std::wstring_view kEditions[] = {
    L"An unknown NAME_PRODUCT",
    L"Ultimate Edition",
    L"Home Basic Edition",
    L"Home Premium Edition",
    L"Enterprise Edition",
    L"Home Basic Edition",
    L"Business Edition",
    L"Server Standard Edition (full installation)",
    L"Server Datacenter Edition (full installation)",
    L"Small Business Server",
    L"Server Enterprise Edition (full installation)",
    L"Starter Edition",
    L"Server Datacenter Edition (core installation)",
    L"Server Standard Edition (core installation)",
    L"Server Enterprise Edition (core installation)",
    L"Server Enterprise Edition for Itanium-based Systems",
    L"Business Edition",
    L"Web Server Edition (full installation)",
    L"Cluster Server Edition",
    L"Home Server Edition",
    L"Storage Server Express Edition",
    L"Storage Server Standard Edition",
    L"Storage Server Workgroup Edition",
    L"Storage Server Enterprise Edition",
    L"Server for Small Business Edition",
    L"Small Business Server Premium Edition",
};

std::wstring ArchitectureOf(const CWinOSInfo::Facts& facts)
{
    switch (facts.architecture) {
    case PROCESSOR_ARCHITECTURE_AMD64:
        return L", 64-bit";
    case PROCESSOR_ARCHITECTURE_INTEL:
        return L", 32-bit";
    default:
        return {};
    }
}

bool IsWorkstation(const CWinOSInfo::Facts& facts)
{
    return facts.version.wProductType == VER_NT_WORKSTATION;
}

std::wstring NameOfVersion6(const CWinOSInfo::Facts& facts)
{
    std::wstring name(kOtherSystem);
    if (facts.version.dwMinorVersion == 0) {
        name = IsWorkstation(facts) ? L"Microsoft Windows Vista" : L"Microsoft Windows Server 2008";
    } else if (facts.version.dwMinorVersion == 1) {
        name = L"Microsoft Windows 7";
    }
    if (facts.edition < std::size(kEditions)) {
        name.append(L" ").append(kEditions[facts.edition]);
    }
    return name + ArchitectureOf(facts);
}

std::wstring ProductOfVersion5(const CWinOSInfo::Facts& facts)
{
    const bool home = (facts.version.wSuiteMask & VER_SUITE_PERSONAL) != 0;
    const wchar_t* server = facts.isServerR2 ? L"Windows Server 2003 R2" : L"Windows Server 2003";
    switch (facts.version.dwMinorVersion) {
    case 0:
        return IsWorkstation(facts) ? L"Windows 2000 Professional" : L"Windows 2000 Server";
    case 1:
        return (home ? L"Windows XP Home Edition" : L"Windows XP Professional") + ArchitectureOf(facts);
    case 2:
        return (IsWorkstation(facts) ? L"Windows XP Professional" : server) + ArchitectureOf(facts);
    default:
        return {};
    }
}

} // namespace

CWinOSInfo::CWinOSInfo()
{
    Facts facts{};
    facts.version.dwOSVersionInfoSize = sizeof facts.version;
    if (!GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&facts.version))) {
        return;
    }
    SYSTEM_INFO system{};
    GetNativeSystemInfo(&system);
    facts.architecture = system.wProcessorArchitecture;
    facts.isServerR2 = GetSystemMetrics(SM_SERVERR2) != 0;

    // Looked up by name, because systems before Vista lack it.
    const FARPROC address = GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetProductInfo");
    if (const auto getProductInfo = reinterpret_cast<decltype(&GetProductInfo)>(reinterpret_cast<void*>(address))) {
        getProductInfo(kMajorOfVista, 0, 0, 0, &facts.edition);
    }
    m_facts = facts;
}

std::wstring CWinOSInfo::GetOSName() const
{
    if (!m_facts) {
        return {};
    }
    const OSVERSIONINFOEXW& version = m_facts->version;
    if (version.dwPlatformId != VER_PLATFORM_WIN32_NT || version.dwMajorVersion < kMajorOf2000) {
        return std::wstring(kOtherSystem);
    }
    std::wstring name = L"Microsoft ";
    if (version.dwMajorVersion == kMajorOfVista) {
        name = NameOfVersion6(*m_facts);
    } else if (version.dwMajorVersion == kMajorOf2000) {
        name += ProductOfVersion5(*m_facts);
    }
    const std::wstring servicePack = version.szCSDVersion;
    return servicePack.empty() ? name : name + L',' + servicePack;
}

std::wstring CWinOSInfo::GetVersionString() const
{
    if (!m_facts) {
        return {};
    }
    const OSVERSIONINFOEXW& version = m_facts->version;
    return text::Format(L"%d.%d.%d build %d", version.dwMajorVersion, version.dwMinorVersion, version.dwBuildNumber,
                        version.dwBuildNumber);
}
