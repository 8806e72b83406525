/*
 * Keeps the shared settings as a memory image of the file, read on construction and written back
 * whole. Each write depends on m_writable, which starts as true for any folder that has a name,
 * until CheckWriteAccess really tries.
 */
#include "ui/shell/support/FeatureSettings.h"

#include <fstream>
#include <shlobj.h>

namespace {

constexpr wchar_t kSettingsFile[] = L"Features.ftr";
constexpr wchar_t kProbeFile[] = L"test.fil";

} // namespace

CFeaturesFile::CFeaturesFile(std::filesystem::path folder) : m_folder(std::move(folder)), m_writable(!m_folder.empty())
{
    if (m_folder.empty()) {
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    if (std::ifstream file(m_folder / kSettingsFile, std::ios::binary); file) {
        // A file that is too short fills only the leading bytes, and the rest keep their default
        // of 0.
        file.read(reinterpret_cast<char*>(&m_settings), sizeof m_settings);
    } else if (!std::filesystem::exists(m_folder / kSettingsFile, error)) {
        WriteFeatures();
    }
}

std::filesystem::path CFeaturesFile::SharedSettingsFolder()
{
    wchar_t common[MAX_PATH]{};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, common))) {
        return {};
    }
    return std::filesystem::path(common) / L"Dravelton\\Cardinetix\\TarqoMDPlus";
}

bool CFeaturesFile::CheckWriteAccess()
{
    m_writable = !m_folder.empty() && std::ofstream(m_folder / kProbeFile);
    return m_writable;
}

void CFeaturesFile::StoreLanguageId(std::uint16_t languageId)
{
    // The id is held in memory even when the file cannot be written, so the language can still be
    // restored later.
    m_settings.storedLanguageId = languageId;
    WriteFeatures();
}

void CFeaturesFile::WriteFeatures() const
{
    if (m_writable) {
        std::ofstream(m_folder / kSettingsFile, std::ios::binary)
            .write(reinterpret_cast<const char*>(&m_settings), sizeof m_settings);
    }
}
