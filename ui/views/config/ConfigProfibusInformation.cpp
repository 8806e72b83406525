/*
 * Shows the I&M0 record of the actuator and its clock next to the system time. ReadAll writes a
 * call that asks for the record, reads the answer through the same record, has ShowRecord fill the
 * fields from it, and reads the clock last. Idle then keeps the system time running and reads the
 * clock again whenever the banner is refreshed. The one thing that the user can change is the
 * device's clock, which CopyClock sets to the system time.
 */
#include "ui/views/config/ConfigProfibusInformation.h"

#include "platform/text/Format.h"
#include "platform/text/Strings.h"
#include "ui/views/common/fields/FieldRow.h"

namespace {

enum Control { kDevicePanel = 3, kDashboard = 211, kBack = 212, kSoftwarePanel = 329, kSupportedPanel = 330 };

/// The call is written, and its answer read, through this one.
constexpr Param::Id kRecord = Param::kImSupported;
constexpr int kCallFunction = 8;
constexpr int kIm0Index = 65000;
constexpr std::uint16_t kOwnManufacturerId = 48;

// Selects how ShowEntry turns the value into text, as the record mixes strings, plain counts and
// codes.
enum class Notation { Manufacturer, Text, Decimal, Hexadecimal };
using enum Notation;

struct Entry {
    Notation notation;
    FieldRow row;
};

constexpr Entry kDeviceEntries[] = {
    {Manufacturer,
     {Param::kImManufacturerId, 236, L"IDC_PBINV_EDIT_TEXT_MANUF_TIP", {0, L"IDC_PBINV_STATIC_TEXT_MANUF"}}},
    {Text, {Param::kImOrderId, 234, L"IDC_PBINV_EDIT_TEXT_ORDER_TIP", {655, L"IDC_PBINV_STATIC_TEXT_ORDER"}}},
    {Text, {Param::kImSerialNumber, 246, L"IDC_PBINV_EDIT_TEXT_SRNO_TIP", {1, L"IDC_PBINV_STATIC_TEXT_SRNO"}}},
    {Hexadecimal,
     {Param::kImHardwareRevision, 248, L"IDC_PBINV_EDIT_TEXT_HARDREV_TIP", {272, L"IDC_PBINV_STATIC_TEXT_HARDREV"}}},
    {Decimal,
     {Param::kImRevisionCounter,
      237,
      L"IDC_PBINV_EDIT_TEXT_REVCOUNTER_TIP",
      {274, L"IDC_PBINV_STATIC_TEXT_REVCOUNTER"}}},
    {Hexadecimal,
     {Param::kImProfileId, 235, L"IDC_PBINV_EDIT_TEXT_PROFILEID_TIP", {656, L"IDC_PBINV_STATIC_TEXT_PROFILEID"}}},
    {Hexadecimal,
     {Param::kImProfileSpecificType,
      247,
      L"IDC_PBINV_EDIT_TEXT_PROFSPECTYPE_TIP",
      {275, L"IDC_PBINV_STATIC_TEXT_PROFSPECTYPE"}}},
    {Hexadecimal, {Param::kImVersion, 249, L"IDC_PBINV_EDIT_TEXT_IMVER_TIP", {276, L"IDC_PBINV_STATIC_TEXT_IMVER"}}},
};

constexpr Entry kSoftwareEntries[] = {
    {Text, {Param::kImTypeCharacter, 250, L"IDC_PBINV_EDIT_SWREG", {273, L"IDC_PBINV_STATIC_SWREG"}}},
    {Decimal, {Param::kImFunctionalEnhancement, 251, L"IDC_PBINV_EDIT_SWFUNREV", {278, L"IDC_PBINV_STATIC_SWFUNREV"}}},
    {Decimal, {Param::kImBugFix, 252, L"IDC_PBINV_EDIT_SWBUGFIX", {279, L"IDC_PBINV_STATIC_SWBUGFIX"}}},
    {Decimal, {Param::kImInternalChange, 253, L"IDC_PBINV_EDIT_SWINCHANGE", {280, L"IDC_PBINV_STATIC_SWINCHANGE"}}},
};

constexpr wchar_t kSupportedTipKey[] = L"IDC_PBINV_EDIT_TEXT_IMSUPPORTED_TIP";
constexpr int kSupportedColumns = 2;

/// The check box of a record that the actuator may hold. Its caption stays where it has no text key.
struct SupportedRecord {
    // From the second record on, bit n stands for I&M n: 0x0400 is bit 10 and belongs to I&M10.
    // Bit 0 is the profile specific record.
    std::uint16_t bit;
    int id;
    const wchar_t* caption;
    const wchar_t* textKey;
};

constexpr SupportedRecord kSupportedRecords[] = {
    {0x0001, 313, L"Profile Specific I&M", L"IDC_CHECK_IM"},
    {0x0002, 314, L"IM1", L"IDC_CHECK_IM1"},
    {0x0004, 315, L"I&M2", L""},
    {0x0008, 316, L"I&M3", L"IDC_CHECK_IM3"},
    {0x0010, 317, L"I&M4", L"IDC_CHECK_IM4"},
    {0x0020, 318, L"I&M5", L"IDC_CHECK_IM5"},
    {0x0040, 319, L"I&M6", L"IDC_CHECK_IM6"},
    {0x0080, 320, L"I&M7", L"IDC_CHECK_IM7"},
    {0x0100, 321, L"I&M8", L"IDC_CHECK_IM8"},
    {0x0200, 322, L"I&M9", L"IDC_CHECK_IM9"},
    {0x0400, 323, L"I&M10", L"IDC_CHECK_IM10"},
    {0x0800, 324, L"IM11", L"IDC_CHECK_IM11"},
    {0x1000, 325, L"IM12", L"IDC_CHECK_IM12"},
    {0x2000, 326, L"IM13", L"IDC_CHECK_IM13"},
    {0x4000, 327, L"I&M14", L"IDC_CHECK_IM14"},
    {0x8000, 328, L"I&M15", L"IDC_CHECK_IM15"},
};

// One height serves both panels of this band: 8 device entries on the left, and 16 check boxes in
// two columns, so 8 lines, on the right.
constexpr win::Box kUpperBand = Page::Top(Page::kContent, CPanel::HeightFor(std::size(kDeviceEntries)));
constexpr win::Box kLowerBand = Page::Top(Page::Below(kUpperBand), CPanel::HeightFor(std::size(kSoftwareEntries)));
constexpr win::Box kSupportedBox = Page::Column(kUpperBand, 1, 2);

// The order of the table is the order on the page, because each entry takes the next line. Moving
// an entry in the table moves its row.
void AddEntries(CPageView& view, std::span<const Entry> entries, const win::Box& panel, FieldLabel title)
{
    view.AddPanel(panel, title.key, title.id);
    for (int line = 0; const Entry& entry : entries) {
        AddReadOut(view, entry.row, Page::Row(panel, line++));
    }
}

// Takes the value that Support() holds and reads nothing from the bus, so the record must have
// been read before.
void ShowEntry(const CPageView& view, const Entry& entry)
{
    CGlobalSupport& values = view.Support();
    const Param::Id parameter = entry.row.parameter;
    const win::WindowHandle field = view.Item(entry.row.id);
    switch (entry.notation) {
    case Manufacturer:
        // Only the own id is turned into a name; for any other id the field is left untouched.
        if (values.GetNumericValueU16(parameter) == kOwnManufacturerId) {
            field.SetText(view.GetText(L"Manufacturer_48"));
        }
        break;
    case Text:
        values.ShowStringValue(parameter, field);
        break;
    case Decimal:
        values.ShowNumericValue(parameter, field);
        break;
    case Hexadecimal:
        // Padded to four digits, so a value of 10 appears as 0x000A.
        field.SetText(text::Format(L"0x%04X", values.GetNumericValueU16(parameter)));
        break;
    }
}

} // namespace

CConfigProfibusInformation::CConfigProfibusInformation(CGlobalSupport& support)
    : CPolledView(support, {L"IDC_PBINV_STATIC_TEXT_PBINFO"})
{
}

void CConfigProfibusInformation::Activate()
{
    CPolledView::Activate();
    // The system time needs no answer from the actuator, so it is shown at once and does not wait
    // for the first pass of Idle.
    m_clock.ShowSystemTime();
}

void CConfigProfibusInformation::Build()
{
    AddEntries(*this, kDeviceEntries, Page::Column(kUpperBand, 0, 2),
               {kDevicePanel, L"IDC_PBINV_STATIC_TEXT_DEVINFO_GB"});
    BuildSupportedRecords();
    AddEntries(*this, kSoftwareEntries, Page::Column(kLowerBand, 0, 2),
               {kSoftwarePanel, L"IDC_PBINV_STATIC_TEXT_SOFTREV"});
    // The handler puts CopyClock in the place of the task that is running, be it ReadAll or Idle.
    m_clock.Build(Page::Column(kLowerBand, 1, 2), [this] {
        Start(CopyClock());
        RestartTimer();
    });

    AddBackButton(kBack, ViewId::kConfiguration, L"TT_DBV_BUTTON_CONFIGURATION");
    AddDashboardButton(kDashboard);
}

void CConfigProfibusInformation::BuildSupportedRecords()
{
    // Rounds up, so that an odd record out would still get a line: 16 records give (16 + 1) / 2 =
    // 8 lines, and 17 would give 9.
    constexpr int kLines = (std::ssize(kSupportedRecords) + kSupportedColumns - 1) / kSupportedColumns;
    AddPanel(kSupportedBox, L"IDC_PBINV_STATIC_TEXT_IMSUPPORTED", kSupportedPanel);
    for (int index = 0; const SupportedRecord& record : kSupportedRecords) {
        const win::Box place =
            Page::Column(Page::Row(kSupportedBox, index % kLines), index / kLines, kSupportedColumns);
        // Only shown: which records the actuator holds is not ours to change.
        const auto box =
            AddItem<win::Button>({record.id, win::kind::kCheckBox, place, record.textKey, kSupportedTipKey});
        if (!*record.textKey) {
            // A button takes an ampersand for the mark of its access key, and this one is part of the caption.
            box.SetText(text::ReplaceAll(record.caption, L"&", L"&&"));
        }
        box.Enable(false);
        ++index;
    }
}

PollTask CConfigProfibusInformation::ReadAll()
{
    // The call asks the actuator for the record, so it is part of reading it.
    std::vector<CPollCycle::Setting> call{{Param::kImCallFunction, text::ToString(kCallFunction)},
                                          {Param::kImCallReserved, text::ToString(0)},
                                          {Param::kImCallIndex, text::ToString(kIm0Index)}};
    // The three values make up one call and are written together. The read that follows fetches
    // the answer to it, so these steps cannot change places.
    co_await WriteTogetherForReading(std::move(call), kRecord);
    co_await Read(kRecord);
    // Shown before the clock is read, so the fields do not have to wait for that second record.
    ShowRecord();
    co_await ReadClock();
}

PollTask CConfigProfibusInformation::Idle()
{
    // Runs until another task takes its place. Both branches wait for something, so no pass can
    // hold up the program, and the system time is brought up to date on each one.
    for (;;) {
        m_clock.ShowSystemTime();
        if (CountDownToBanner()) {
            co_await RefreshBanner();
            // The device's clock is read only as often as the banner, which keeps the bus traffic
            // low between refreshes.
            co_await ReadClock();
        } else {
            co_await Turn();
        }
    }
}

PollTask CConfigProfibusInformation::ReadClock()
{
    co_await Read(CClockPanel::kRecord);
    m_clock.ShowDeviceTime();
}

// The system time is taken when this task runs, just before the write. The panel shows the time as
// copied only after the write has finished.
PollTask CConfigProfibusInformation::CopyClock()
{
    co_await WriteTogether(m_clock.SystemTime(), CClockPanel::kRecord);
    m_clock.ShowCopiedTime();
}

// Relies on kRecord having been read: the entries and the check boxes all come from values already
// held by Support().
void CConfigProfibusInformation::ShowRecord()
{
    for (const Entry& entry : kDeviceEntries) {
        ShowEntry(*this, entry);
    }
    for (const Entry& entry : kSoftwareEntries) {
        ShowEntry(*this, entry);
    }
    // One word covers all 16 boxes, and each is set or cleared anew: 0x0003 checks the first two
    // and clears the others.
    const std::uint16_t supported = Support().GetBitEnumValueU16(kRecord);
    for (const SupportedRecord& record : kSupportedRecords) {
        Item<win::Button>(record.id).SetChecked(supported & record.bit);
    }
}
