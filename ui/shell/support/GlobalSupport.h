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

    /// What the DTM's online set holds of the device's type and boards, asked for now. A new connection leaves what the
    /// set has learnt in place, though described as not available (CParameterValues::IsAvailable), until the device has
    /// told it anew: so the views go on showing what they show, and only what the device tells changes it. The offline
    /// set learns nothing of a device, and gives none of the traits.
    DeviceFacts Device();
    /// The device has come back after a restart and is to be identified again; the root page takes this up.
    void NoteRestart() { m_restarted = true; }
    bool TakeRestart() { return std::exchange(m_restarted, false); }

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

    bool m_restarted = false;
    std::filesystem::path m_userFolder;
    CFeaturesFile m_features;
};
