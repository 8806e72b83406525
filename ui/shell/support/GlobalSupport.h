#pragma once

#include "ui/shell/support/DeviceFacts.h"
#include "ui/shell/support/FeatureSettings.h"
#include "ui/shell/support/ParameterValues.h"

class IUIController;

/// What the edit model gives every view: the DTM with its values and dialogs, the facts about the device, and the
/// folders and settings of this machine. It lives as long as the edit model.
class CGlobalSupport : public CParameterValues {
public:
    /// `userFolderName` is that of the folder for saved files, below the user's home.
    CGlobalSupport(const com::Ptr<IParameterAccess>& access, ViewType viewType, const ITextResource& texts,
                   std::wstring_view userFolderName);

    DeviceFacts& Device() { return m_device; }
    const DeviceFacts& Device() const { return m_device; }

    /// Where the file dialogs start.
    const std::filesystem::path& GetUserDataFolder() const { return m_userFolder; }
    /// The folder of the DTM's module, which is also this module's.
    static std::filesystem::path GetDtmModulePath();

    /// Remembers the DTM's language, and switches it to the one that the settings ask for.
    void ApplyLanguage();
    void RestoreLanguage() const;

    /// Whether help or a file dialog may be shown. When not, the user is told so.
    bool MayShowPrivateDialog(const IUIController& controller) const;

private:
    void StoreLanguageId();

    DeviceFacts m_device;
    std::filesystem::path m_userFolder;
    CFeaturesFile m_features;
};
