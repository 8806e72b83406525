#pragma once

#include <array>
#include <cstdint>
#include <filesystem>

/// The file "Features.ftr", byte for byte. We write only the stored language; the rest is an administrator's to set.
struct FeatureSettings {
    /// Not 0: help and file dialogs are shown even when the frame has disabled private dialogs.
    std::uint8_t privateDialogOverride = 0;
    std::array<std::uint8_t, 6> reserved{};
    /// Exactly 1: the override language is used in place of the frame's.
    std::uint8_t languageOverride = 0;
    std::uint16_t storedLanguageId = 0;
    std::uint16_t overrideLanguageId = 0;

    std::uint16_t LanguageToApply() const { return languageOverride == 1 ? overrideLanguageId : storedLanguageId; }
};

static_assert(sizeof(FeatureSettings) == 12);

/// The settings that all user interfaces on a machine share. Each reads them once and writes them whole.
class CFeaturesFile {
public:
    /// Reads the file, or creates it. Without a folder nothing is read or written.
    explicit CFeaturesFile(std::filesystem::path folder = SharedSettingsFolder());

    static std::filesystem::path SharedSettingsFolder();

    const FeatureSettings& Settings() const { return m_settings; }
    /// Whether a file can be created in the folder. After a no, nothing is written any more.
    bool CheckWriteAccess();
    void StoreLanguageId(std::uint16_t languageId);

private:
    void WriteFeatures() const;

    std::filesystem::path m_folder;
    FeatureSettings m_settings;
    bool m_writable;
};
