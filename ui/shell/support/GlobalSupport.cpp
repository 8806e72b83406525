/*
 * Adds to the parameter values what depends on device and machine: the actuator's traits, the
 * user's folder and the shared settings. The language makes a round trip through the settings:
 * ApplyLanguage stores the DTM's own and sets the wanted one, and RestoreLanguage sets the stored
 * one again.
 */
#include "ui/shell/support/GlobalSupport.h"

#include "platform/com/Module.h"
#include "ui/toolkit/host/IUIController.h"
#include "ui/toolkit/utilities/SystemAccess.h"

namespace {

constexpr std::wstring_view kLanguageItem = L"SetLanguage";

std::filesystem::path CreateUserFolder(std::wstring_view name)
{
    const auto read = [](const wchar_t* value) {
        return ReadRegistryString(HKEY_CURRENT_USER, L"Volatile Environment", value);
    };
    const std::filesystem::path folder = read(L"HOMEDRIVE") + read(L"HOMEPATH") + L'\\' + std::wstring(name);
    // The result is ignored, since the call also fails when the folder is already there. Only the
    // last level is created.
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

/// The number that the set holds of a parameter; none for one that it does not describe as a value of its kind, or
/// whose value does not fit.
template <class Descriptor, class Number>
std::optional<Number> HeldNumber(CParameterValues& values, Param::Id id, Number (*parse)(std::wstring_view, int))
{
    try {
        return parse(values.Describe<Descriptor>(id).GetValue(), text::kDecimal);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

CGlobalSupport::CGlobalSupport(const com::Ptr<IParameterAccess>& access, ViewType viewType, const ITextResource& texts,
                               std::wstring_view userFolderName)
    : CParameterValues(access, viewType, texts), m_userFolder(CreateUserFolder(userFolderName))
{
}

DeviceFacts CGlobalSupport::Device()
{
    DeviceFacts facts;
    if (GetViewType() != ViewType::Online) {
        return facts;
    }
    // The two values are read independently, so a missing one does not spoil the other. A missing
    // code becomes 0, which matches none of the known codes and so gives no traits.
    facts.type.code = HeldNumber<CEnumParameterDescriptor>(*this, Param::kActuatorId, &StringToUInt8).value_or(0);
    facts.hardwareOptions =
        HeldNumber<CBitEnumParameterDescriptor>(*this, Param::kHardwareOptions, &StringToUInt16).value_or(0);
    return facts;
}

std::filesystem::path CGlobalSupport::GetDtmModulePath()
{
    return com::Module::Folder();
}

void CGlobalSupport::ApplyLanguage()
{
    // Storing comes first, because the language to apply is the stored one unless the override is
    // on. If the DTM reports 1031 and the override asks for 1033, then 1031 is stored, 1033 is
    // set, and RestoreLanguage later sets 1031.
    StoreLanguageId();
    SetItem(kLanguageItem, text::ToString(m_features.Settings().LanguageToApply()));
}

void CGlobalSupport::RestoreLanguage() const
{
    SetItem(kLanguageItem, text::ToString(m_features.Settings().storedLanguageId));
}

bool CGlobalSupport::MayShowPrivateDialog(const IUIController& controller) const
{
    // Either the frame's permission or the administrator's override is enough.
    if (controller.IsPrivateDialogEnabled() || m_features.Settings().privateDialogOverride != 0) {
        return true;
    }
    ShowInformation(L"PRIVATE_DIALOGS_DISABLED");
    return false;
}

void CGlobalSupport::StoreLanguageId()
{
    // This has to precede the storing, which writes the file only if the probe succeeded.
    const bool writable = m_features.CheckWriteAccess();
    const auto languageId = text::TryParseInteger<std::uint16_t>(GetItem(L"LangId"));
    // Text that is no 16-bit number leaves the id from the file in place.
    if (languageId) {
        m_features.StoreLanguageId(*languageId);
    }
    // At most one message is shown, and missing access rights take precedence. It comes after the
    // storing because the dialog holds up the call until the user closes it.
    if (!writable) {
        ShowError(L"INSUFFICIENT_ACCESS_RIGHTS");
    } else if (!languageId) {
        ShowError(L"ENTRYERROR");
    }
}
