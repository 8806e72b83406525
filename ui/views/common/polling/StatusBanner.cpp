/*
 * Lays out the strip once with `Build` and then refreshes it in two independent halves, the alarm
 * and mode texts in `UpdateStatusTexts` and the signals in `UpdateModeLeds`. `Build` has to come
 * first, because both updates go through the LED and slot pointers that it stores. The two
 * parameter lists tell a caller what to have read before an update. The updates then look up the
 * bits of those words in the constant tables, which turn them into text keys or pictures.
 */
#include "ui/views/common/polling/StatusBanner.h"

#include "platform/com/Guard.h"
#include "platform/com/Module.h"
#include "ui/shell/Resources.h"
#include "ui/views/common/page/PageView.h"
#include "ui/widgets/displays/RoundLed.h"
#include "ui/widgets/displays/SignalSlot.h"

namespace {

// One bit and the text it stands for. The mask alone is ambiguous: 0x4000 is one alarm in
// `kLatestFault` and another in `kIndications`, so `word` has to tell them apart. `LatestAlarmKey`
// takes each word other than `kLatestFault` for the indications, so a row with a third word needs
// a change there too.
struct Alarm {
    Param::Id word;
    std::uint16_t bit;
    const wchar_t* key;
};

/// The most important comes first.
constexpr Alarm kAlarms[] = {
    {Param::kLatestFault, 0x0001, L"Monitor Relay Energized"},
    {Param::kLatestFault, 0x0002, L"Valve Jam"},
    {Param::kLatestFault, 0x0004, L"Manual Move"},
    {Param::kLatestFault, 0x0008, L"Over Torque"},
    {Param::kLatestFault, 0x0010, L"Motor Over Temperature"},
    {Param::kLatestFault, 0x0020, L"Phase Lost"},
    {Param::kLatestFault, 0x0040, L"Encoder"},
    {Param::kLatestFault, 0x0080, L"Contactor"},
    {Param::kLatestFault, 0x0100, L"Motor Controller"},
    {Param::kLatestFault, 0x0200, L"Mainboard Memory"},
    {Param::kLatestFault, 0x0400, L"Knob"},
    {Param::kIndications, 0x4000, L"AD Indicator"},
    {Param::kIndications, 0x8000, L"Rated Vibration Limit Exceeded"},
    {Param::kLatestFault, 0x0800, L"Open Torque Tripped"},
    {Param::kLatestFault, 0x1000, L"Close Torque Tripped"},
    {Param::kLatestFault, 0x2000, L"Open Limit Tripped"},
    {Param::kLatestFault, 0x4000, L"Close Limit Tripped"},
};

struct Mode {
    std::uint32_t bit;
    const wchar_t* key;
};

// The first row whose bit is set wins: a status of 0x60 has the bits of the first two rows and
// shows the remote mode.
constexpr Mode kModes[] = {{0x20, L"IDC_DBV_REMOTE_MODE"}, {0x40, L"IDC_DBV_LOCAL_MODE"}, {0x80, L"IDC_DBV_STOP_MODE"}};

struct Signal {
    std::uint8_t bit;
    int bitmap;
    /// What the signal's slot answers to WM_GETTEXT.
    const wchar_t* name;
    const wchar_t* tipKey;
};

// Goes by position with `SignalIds` and `m_signals`, four entries each. Reordering the rows alone
// would put a symbol under another signal's control ID.
constexpr Signal kSignals[] = {
    {0x02, Resource::kFailureBitmap, L"failure", L"NAMURFAILTIP"},
    {0x10, Resource::kMaintenanceBitmap, L"maintenance required", L"NAMURMAINREQTIP"},
    {0x08, Resource::kOutOfSpecificationBitmap, L"out of specification", L"NAMUROOSTIP"},
    {0x04, Resource::kFunctionCheckBitmap, L"function check", L"NAMURFCHECKTIP"},
};

/// A slot is made with its symbol as picture 0, and then given the symbol and the blank picture again.
enum SignalPicture { kSymbol = 1, kBlank };

constexpr win::Box kBanner = Page::Cell(Page::kHeader, Page::kTitleWidth, Page::kHeader.width - Page::kTitleWidth);
constexpr win::Box kFields = kBanner.Inset(Theme::kGap, (kBanner.height - Theme::kFieldHeight) / 2);
constexpr int kSignalSize = 24;
constexpr int kSignalGap = 4;
constexpr win::ControlKind kReadout = win::kind::kReadOnlyEdit.With(ES_CENTER);

// The alarm's field is wide enough for the longest alarm, "Rated Vibration Limit Exceeded".
constexpr ItemRow kItems[] = {
    {CStatusBanner::kCountLabel, win::kind::kLabel, Page::Cell(kFields, 26, 80), L"IDC_STATIC_ACTIVE_ALARMS"},
    {CStatusBanner::kCount, kReadout, Page::Cell(kFields, 108, 30), L"", L"IDC_ACTIVE_ALARM_COUNT_TIP"},
    {CStatusBanner::kAlarmLabel, win::kind::kRightLabel, Page::Cell(kFields, 142, 40), L"IDC_STATIC_LATEST_ALARM"},
    {CStatusBanner::kAlarm, kReadout, Page::Cell(kFields, 186, 200), L"", L"IDC_ACTIVE_ALARM_TIP"},
    {CStatusBanner::kMode, kReadout, Page::Cell(kFields, 392, 76), L"", L"IDC_MODE_TIP"},
};

} // namespace

void CStatusBanner::Build(const SignalIds& signalIds)
{
    m_view.AddPanel(kBanner, L"");
    m_led = &m_view.AddWidget<CRoundLed>(kAlarmLed, Page::Cell(kFields, 0, Theme::kFieldHeight),
                                         L"IDC_STATIC_ILEDROUNDX_ALARM_GBTIP");
    m_view.AddItems(kItems);

    constexpr int kSignalPitch = kSignalSize + kSignalGap;
    // Sets the row of symbols flush with the right end of the fields. Four pitches of 28 less the
    // one gap that follows no symbol make 108, so the first starts 108 before the end and the last
    // starts 24 before it, exactly its own size.
    win::Box place{kFields.Right() - static_cast<int>(std::size(kSignals)) * kSignalPitch + kSignalGap,
                   kBanner.Centre().y - kSignalSize / 2, kSignalSize, kSignalSize};
    for (size_t index = 0; index < std::size(kSignals); ++index, place.x += kSignalPitch) {
        const Signal& signal = kSignals[index];
        auto& slot = m_view.AddWidget<CSignalSlot>(signalIds[index], place, signal.tipKey);
        slot.SetName(signal.name);
        // The order of these three calls is what `SignalPicture` counts on: the symbol, the symbol
        // again as 1, and the blank as 2.
        slot.AddPicture(com::Module::Instance(), signal.bitmap);
        slot.AddPicture(com::Module::Instance(), signal.bitmap);
        slot.AddPicture(com::Module::Instance(), Resource::kBlankBitmap);
        // Hidden until `UpdateModeLeds` has a value to show, so that no signal looks inactive
        // before it has been read.
        slot.SetShown(false);
        m_signals[index] = &slot;
    }
}

std::vector<Param::Id> CStatusBanner::StatusParameters() const
{
    std::vector<Param::Id> ids{Param::kActiveFaultCount, Param::kLatestFault, Param::kNamurIndications};
    if (m_view.Device().type.IsAdvanced()) {
        ids.push_back(Param::kIndications);
    }
    // Added after the optional word, so that it stays last for both kinds of device.
    ids.push_back(kLastParameter);
    return ids;
}

std::vector<Param::Id> CStatusBanner::AlarmStatusParameters() const
{
    std::vector<Param::Id> ids = StatusParameters();
    // Erasing keeps the order of the rest, so `kLastParameter` is still at the end.
    std::erase(ids, Param::kNamurIndications);
    return ids;
}

// The steps run in order inside one guard, so a value that cannot be had ends the update there:
// the fields before it are already new, and those after it keep their old contents.
void CStatusBanner::UpdateStatusTexts() const
{
    com::Guard([&] {
        const unsigned count = m_view.Support().GetNumericValueU8(Param::kActiveFaultCount);
        m_view.Item(kCount).SetText(UIntToBstr(count));
        m_led->SetColour(count == 0 ? Theme::kHealthy : Theme::kAlarm);
        m_view.Item(kAlarm).SetText(m_view.GetText(LatestAlarmKey()));

        const std::uint32_t status = m_view.Support().GetBitEnumValueULong(Param::kStatus);
        const auto mode = std::ranges::find_if(kModes, [&](const Mode& row) { return status & row.bit; });
        // With none of the mode bits set, the field keeps the mode it showed last.
        if (mode != std::end(kModes)) {
            m_view.Item(kMode).SetText(m_view.GetText(mode->key));
        }
    });
}

void CStatusBanner::UpdateModeLeds() const
{
    com::Guard([&] {
        // Read before the loop, so that a failure leaves all four signals as they were. A value of
        // 0x12, for example, holds 0x10 and 0x02, and shows the symbols for maintenance and
        // failure and two blanks.
        const std::uint8_t indications = m_view.Support().GetBitEnumValueU8(Param::kNamurIndications);
        for (size_t index = 0; index < std::size(kSignals); ++index) {
            const bool signalled = indications & kSignals[index].bit;
            m_signals[index]->SetShown(true);
            m_signals[index]->SelectPicture(signalled ? kSymbol : kBlank);
            m_signals[index]->SetActive(signalled);
        }
    });
}

// Walks `kAlarms` from the top and takes the first row whose bit is set, so the order of the table
// decides and not the size of the bit. With faults of 0x0006 the jam (0x0002) is found before the
// manual move (0x0004). On a device that is not advanced the indications count as 0, and their
// rows can never match.
const wchar_t* CStatusBanner::LatestAlarmKey() const
{
    CGlobalSupport& support = m_view.Support();
    const std::uint16_t faults = support.GetNumericValueU16(Param::kLatestFault);
    const std::uint16_t indications =
        support.Device().type.IsAdvanced() ? support.GetBitEnumValueU16(Param::kIndications) : 0;
    const auto alarm = std::ranges::find_if(
        kAlarms, [&](const Alarm& row) { return (row.word == Param::kLatestFault ? faults : indications) & row.bit; });
    return alarm == std::end(kAlarms) ? L"System Nominal" : alarm->key;
}
