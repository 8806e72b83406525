// The named items that the user interfaces read and set through IDTMBaseServices.
#include "dtm/core/product/DTMCoreImpl.h"

#include "dtm/fdt/dialog/UserDialog.h"
#include "dtm/foundation/errors/BaseException.h"
#include "dtm/foundation/text/Conversions.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "interfaces/ParameterIds.h"
#include "platform/com/AutoFlag.h"
#include "platform/system/HtmlHelp.h"
#include "platform/system/Paths.h"

#include <algorithm>

/// An item that shows its text in a message box of the frame.
struct CDTMCoreImpl::DialogItem {
    std::wstring_view name;
    MessageType type;
    /// Yes and No, with No as the default; otherwise OK alone.
    bool asks;
    /// By which all user interfaces learn the button.
    std::optional<NotificationKind> notification;
    /// What SetItem answers, whichever button is pressed.
    bool result;
    std::wstring_view title = {};
    /// Whether the text of the item "SetTitle" goes before the title.
    bool prefixed = false;
};

namespace {

// What the text means depends on the table: a path relative to the DTM's directory for images, a
// key of the language texts for the others.
struct NamedText {
    std::wstring_view name;
    std::wstring_view text;
};

constexpr NamedText kImageItems[] = {
    {L"CompanyLogoPath", L".\\Image\\CompanyLogo.bmp"},
    {L"CardinetixPath", L".\\Image\\CardinetixLogo.bmp"},
    {L"DeviceImagePath", L".\\Image\\Device.bmp"},
};

// Only keys are held here. The text is looked up at each read, so no translated text is stored in
// this table.
constexpr NamedText kLanguageItems[] = {
    {L"DeviceCategory", L"ID_CATEGORY_OF_DEVICE"},
    {L"Manufacturer", L"ID_MANUFACTURER"},
};

// One constant serves both the table row and the test in ShowDialogItem, so that the guard against
// a second dialog cannot miss its row through a different spelling.
constexpr std::wstring_view kCommunicationErrorDialog = L"CommunicationErrorDialog";

// The comparison is exact, case included, and the first match wins. The result points into the
// table itself, so the table must outlive its use; those passed here are all static.
template <class Row, std::size_t Count>
const Row* FindByName(const Row (&rows)[Count], std::wstring_view name)
{
    const Row* const row = std::ranges::find(rows, name, &Row::name);
    return row == std::end(rows) ? nullptr : row;
}

// Several types share one file: 146 and 194 both give the RVB help. A type that is not listed,
// such as 5, gets the JWA help, so there is always a name to return.
std::wstring_view HelpFileOf(std::uint8_t actuatorType)
{
    struct HelpFile {
        std::uint8_t actuatorType;
        std::wstring_view name;
    };
    static constexpr HelpFile kHelpFiles[] = {
        {1, L"KestrovaneProfibus_RVA.chm"},   {9, L"KestrovaneProfibus_RVA.chm"},  {146, L"KestrovaneProfibus_RVB.chm"},
        {194, L"KestrovaneProfibus_RVB.chm"}, {98, L"KestrovaneProfibus_JWB.chm"}, {178, L"KestrovaneProfibus_JWB.chm"},
    };
    const HelpFile* const file = std::ranges::find(kHelpFiles, actuatorType, &HelpFile::actuatorType);
    return file == std::end(kHelpFiles) ? L"KestrovaneProfibus_JWA.chm" : file->name;
}

} // namespace

// An unknown name gives an empty variant, whereas Callback_SetItem throws for one.
com::Variant CDTMCoreImpl::Callback_GetItem(std::wstring_view name)
{
    if (const NamedText* const image = FindByName(kImageItems, name)) {
        return com::Variant(CombinePath(GetDtmDirectory(), image->text));
    }
    if (const NamedText* const key = FindByName(kLanguageItems, name)) {
        return com::Variant(GetLanguageText(key->text));
    }
    return name == L"LangId" ? com::Variant(GetLanguageSupport().GetLanguageCode()) : com::Variant();
}

// The meaning of the answer depends on the item: a dialog gives the fixed result of its row,
// ShowHelp tells whether a page opened, and the plain items at the end give true.
bool CDTMCoreImpl::Callback_SetItem(std::wstring_view name, const com::Variant& value)
{
    using enum MessageType;
    using enum NotificationKind;
    // The user's choice travels by the notification, not by the answer: UserDialog returns false
    // for Yes as well as for No. InformationDialog has no notification, so its button is reported
    // to no one.
    static constexpr DialogItem kDialogItems[] = {
        {L"UserDialog", Exclamation, true, UserDialogAnswer, false, L"  DTM", true},
        {kCommunicationErrorDialog, Question, true, CommunicationDialogAnswer, false},
        {L"ConfirmDialog", Exclamation, false, UserDialogAnswer, true},
        {L"ErrorDialog", Exclamation, false, ErrorDialogAnswer, true},
        {L"ConfirmCalDialog", Question, true, CalibrationDialogAnswer, true},
        {L"FREEMODE", Information, false, FreeModeDialogAnswer, true},
        {L"InformationDialog", Exclamation, false, std::nullopt, false, L"Private Dialog Information"},
    };

    CDTMBaseImpl& services = Services();
    if (const DialogItem* const dialog = FindByName(kDialogItems, name)) {
        return ShowDialogItem(*dialog, value.ToText());
    }
    if (name == L"ShowHelp") {
        return ShowHelp(value);
    }
    if (name == L"MaxNumberOfWorkerQueueItems") {
        m_maxQueueItems = CConversions::to_ulong(value.ToText());
        // The value has been taken all the same; false does not mean a refusal here.
        return false;
    }

    if (name == L"SetLanguage") {
        Callback_SetLanguage(value.ToText());
    } else if (name == L"SetTitle") {
        // The title is kept for later dialogs and shows only in rows marked as prefixed. After
        // "Valve", UserDialog is titled "Valve  DTM", while ConfirmDialog still has no title.
        m_dialogTitle = value.ToText();
    } else if (name == L"SetActType") {
        // This decides which help file ShowHelp opens, so it has to be set before help is asked
        // for.
        m_actuatorType = CConversions::to_byte(value.ToText());
    } else if (name == L"CommunicationErrorNotification") {
        services.SignalError(GetLanguageText(L"COMMINTERRUPT"));
    } else if (name == L"RegisterDTM") {
        Notify(DtmRegistered, L"1");
    } else if (name == L"RequestClose") {
        Notify(CloseRequested, L"1");
    } else if (name == L"FREEWINDOW") {
        Notify(FreeView, value.ToText());
    } else if (name == L"RESTARTGUI") {
        // The flag is set before the session command, so that whatever runs inside that call
        // already finds it.
        m_readOnOnlinePending = true;
        ManageEditSession(ViewType::Online, SessionCommand::Read, text::ToString(Param::kSerialNumber));
    } else {
        throw CBaseException(L"CDTMCoreImpl::Callback_SetItem", ErrorCode::ItemNotFound);
    }
    return true;
}

bool CDTMCoreImpl::ShowDialogItem(const DialogItem& item, std::wstring_view text)
{
    // The views go on polling behind the message, and would ask the same again.
    std::optional<com::CAutoFlag> open;
    if (item.name == kCommunicationErrorDialog) {
        // A repeated request is answered as the first one will be, but shows nothing and sends no
        // notification.
        if (m_communicationErrorDialogOpen) {
            return item.result;
        }
        // The guard is declared outside this block, so it is held until the method returns,
        // through the dialog and the notification alike.
        open.emplace(m_communicationErrorDialogOpen);
    }

    const std::wstring title = (item.prefixed ? m_dialogTitle : std::wstring()).append(item.title);
    const MessageResult button =
        CUserDialog(GetContainerServices())
            .ShowDialog(item.type, title, text, item.asks ? MessageButtons::YesNo : MessageButtons::Ok,
                        item.asks ? MessageButton::No : MessageButton::Ok);
    if (item.notification) {
        Notify(*item.notification, text::ToString(ToWire(button)));
    }
    return item.result;
}

bool CDTMCoreImpl::ShowHelp(const com::Variant& contextId) const
{
    constexpr std::uint16_t kFirstPage = 0;
    const std::wstring file = CombinePath(GetDtmDirectory(), HelpFileOf(m_actuatorType));
    // The first page is tried only if the requested one does not open; false means that neither
    // did. The context id is cut to 16 bits, so 65537 would ask for page 1.
    return ShowHtmlHelpContext(file, static_cast<std::uint16_t>(contextId.ToLong())) ||
           ShowHtmlHelpContext(file, kFirstPage);
}
