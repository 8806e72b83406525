#include "ui/views/status/command/ActuatorCommand.h"

#include "ui/views/common/Fitted.h"
#include "ui/views/status/command/RelayWord.h"
#include "ui/views/common/Outputs.h"
#include "ui/widgets/Panel.h"
#include "ui/widgets/displays/Label.h"

namespace {

enum Control {
    kFirstRelay = 374,
    kRelaysValid = 382,
    kStartEsd = 2238,
    kStopEsd = 2239,
    kDashboard = 2248,
    kNote = 2254,
    kBack = 2255,
    kEsdPanel = 2256,
    kCaption = 2259,
    kApply = 2260,
    kRelayPanel = 2261,
};

constexpr std::uint16_t kStopEsdCommand = 4;
constexpr std::uint16_t kStartEsdCommand = 5;
constexpr std::uint8_t kNetworkControlled = 25;
constexpr std::uint32_t kNetworkEsdActive = 0x0200;

struct Relay {
    const wchar_t* tipKey;
    const wchar_t* key;
    const wchar_t* advancedKey = key;
};

constexpr Relay kRelays[kOutputCount] = {
    {L"IDC_ACTUR_CHECK_RELAYS1R1TIP", L"IDC_ACTUR_CHECK_RELAYS1R1", L"IDC_ACTUR_STDCHECK_RELAYS1R1"},
    {L"IDC_ACTUR_CHECK_RELAYS2R2TIP", L"IDC_ACTUR_CHECK_RELAYS2R2", L"IDC_ACTUR_STDCHECK_RELAYS2R2"},
    {L"IDC_ACTUR_CHECK_RELAYR3TIP", L"IDC_ACTUR_CHECK_RELAYR3", L"IDC_ACTUR_STDCHECK_RELAYR3"},
    {L"IDC_ACTUR_CHECK_RELAYR4TIP", L"IDC_ACTUR_CHECK_RELAYR4", L"IDC_ACTUR_STDCHECK_RELAYR4"},
    {L"IDC_ACTUR_CHECK_RELAYR5TIP", L"IDC_ACTUR_CHECK_RELAYR5"},
    {L"IDC_ACTUR_CHECK_RELAYR6TIP", L"IDC_ACTUR_CHECK_RELAYR6"},
    {L"IDC_ACTUR_CHECK_RELAYR7TIP", L"IDC_ACTUR_CHECK_RELAYR7"},
    {L"IDC_ACTUR_CHECK_RELAYR8TIP", L"IDC_ACTUR_CHECK_RELAYR8"},
};

constexpr win::Box kEsdBox = Page::Top(Page::kContent, CPanel::HeightFor(2));
constexpr win::Box kRelayBox = Page::Top(Page::Below(kEsdBox), CPanel::HeightFor(4));

constexpr OptionRow kEsdChoices[] = {
    {kStartEsd, Page::Column(Page::Row(kEsdBox, 0), 0, 4), L"IDC_ACTUR_RDB_START_NETESD",
     L"IDC_ACTUR_RDB_START_NETESDTIP"},
    {kStopEsd, Page::Column(Page::Row(kEsdBox, 1), 0, 4), L"IDC_ACTUR_RDB_STOP_NETESD",
     L"IDC_ACTUR_RDB_STOP_NETESDTIP"},
};

Param::Id FunctionOf(const DeviceFacts& device, std::size_t output)
{
    const OutputBank& first = Fitted::kRelayBoard1(device) ? kFirstRelays : kSwitches;
    return (output < kOutputsPerBank ? first : kSecondRelays)[output % kOutputsPerBank].function;
}

constexpr int BoxOf(std::size_t output)
{
    return kFirstRelay + static_cast<int>(output);
}

} // namespace

CActuatorCommand::CActuatorCommand(CGlobalSupport& support)
    : CPolledView(support, {L"NavNode_ActuatorCommand"}, {.declined = PollOptions::Declined::LeaveForRoot})
{
}

void CActuatorCommand::Activate()
{
    CPolledView::Activate();
    Item<win::Button>(kStartEsd).SetChecked(false);
    Item<win::Button>(kStopEsd).SetChecked(false);
    m_esdActive = false;
    m_caption->SetCaption({});
    UpdateInput();
}

void CActuatorCommand::Build()
{
    BuildEsd();
    BuildRelays();
    AddBackButton(kBack, ViewId::kDiagnostics, L"TT_DBV_BUTTON_DIAGNOSTICS");
    AddDashboardButton(kDashboard);
    AddActionButtons({{kApply, L"IDC_BUTTON_APPLY", L"ApplyAllTip", [this] { OnApply(); }}});
}

void CActuatorCommand::BuildEsd()
{
    AddPanel(kEsdBox, L"NavNode_ActuatorCommand", kEsdPanel);
    AddOptions(kEsdChoices);
    for (const OptionRow& choice : kEsdChoices) {
        OnClick(choice.id, [this] { UpdateApply(); });
    }
    m_caption = &AddWidget<CLabel>(kCaption, Page::Column(CPanel::ContentOf(kEsdBox), 1, 4, 3));
    m_caption->SetTypeface(Theme::Typeface::Strong);
}

void CActuatorCommand::BuildRelays()
{
    AddPanel(kRelayBox, L"Energize/De-Energize Relays", kRelayPanel);
    AddItem({kRelaysValid, win::kind::kCheckBox, Page::Column(Page::Row(kRelayBox, 0), 0, 2),
             L"IDC_ACTUR_RDB_ENERGDENERG", L"IDC_ACTUR_RDB_ENERGDENERGTIP"});
    OnClick(kRelaysValid, [this] {
        UpdateRelayEnables();
        UpdateApply();
    });
    constexpr int kPerLine = kOutputsPerBank;
    for (int output = 0; const Relay& relay : kRelays) {
        const win::Box cell = Page::Column(Page::Row(kRelayBox, 1 + output / kPerLine), output % kPerLine, kPerLine);
        AddItem({BoxOf(output), win::kind::kCheckBox.With(WS_DISABLED), cell,
                 Device().type.IsAdvanced() ? relay.advancedKey : relay.key, relay.tipKey});
        OnClick(BoxOf(output++), [this] { UpdateApply(); });
    }
    AddLabel(Page::Row(kRelayBox, 3), L"IDC_ACTUR_LABEL_RELAYTEXT", kNote);
}

void CActuatorCommand::OnApply()
{
    Item(kApply).Enable(false);
    Start(WriteCommands());
    RestartTimer();
}

PollTask CActuatorCommand::ReadAll()
{
    // The relays that the boxes stand for, and whether they take network commands, may have changed too.
    co_await ReadHardwareOptions(*this);
    if (ReadsFirstRelays(Device())) {
        co_await Read(Param::kRelaySettings);
    } else {
        co_await ReadSwitches(*this);
    }
    if (Fitted::kRelayBoard2(Device())) {
        co_await Read(Param::kR8.position);
    }
    co_await Read(Param::kCommand);
    ShowEsdCommand();
    co_await Read(Param::kRelayCommand);
    ShowRelayWord(Support().GetBitEnumValueU16(Param::kRelayCommand));
    // Apply goes by the knob, which another hand may have turned meanwhile.
    co_await RefreshBanner();
    PostponeBanner();
    ShowStatus();
}

PollTask CActuatorCommand::Idle()
{
    for (;;) {
        co_await IdleUntilBanner();
        ShowStatus();
        UpdateApply();
    }
}

PollTask CActuatorCommand::WriteCommands()
{
    if (WantsOtherEsdState()) {
        const std::uint16_t command = m_esdActive ? kStopEsdCommand : kStartEsdCommand;
        co_await Write(Param::kCommand, command);
        m_esdActive = command == kStartEsdCommand;
    } else {
        co_await Turn();
    }

    if (RelayChanges() != 0) {
        // Another master may have set the word since it was shown, the relays that take no network command too.
        std::uint16_t word = 0;
        co_await ReadAndWrite(Param::kRelayCommand, [this, &word] {
            word = ComposeRelayWord();
            return text::ToString(word);
        });
        ShowRelayWord(word);
    } else {
        co_await Turn();
    }

    co_await Turn();
    PostponeBanner();
    Item(kApply).Enable(false);
    if (IsChecked(kStartEsd) || IsChecked(kStopEsd)) {
        ShowEsdState();
    }
}

void CActuatorCommand::ShowEsdCommand()
{
    const std::uint16_t command = Support().GetEnumValueU16(Param::kCommand);
    if (command == kStartEsdCommand || command == kStopEsdCommand) {
        m_esdActive = command == kStartEsdCommand;
        Item<win::Button>(kStartEsd).SetChecked(m_esdActive);
        Item<win::Button>(kStopEsd).SetChecked(!m_esdActive);
        ShowEsdState();
    }
}

void CActuatorCommand::ShowRelayWord(std::uint16_t word)
{
    m_relayWord.Shown(word);
    Item<win::Button>(kRelaysValid).SetChecked(word & RelayWord::kValid);
    for (std::size_t output = 0; output < kOutputCount; ++output) {
        Item<win::Button>(BoxOf(output)).SetChecked(word >> output & 1);
    }
    UpdateRelayEnables();
}

void CActuatorCommand::ShowStatus()
{
    m_esdActive = Support().GetBitEnumValueU32(Param::kStatus) & kNetworkEsdActive;
    ShowEsdState(KnobBarsCommands());
}

void CActuatorCommand::ShowEsdState(bool withKnobWarning) const
{
    const std::wstring state = GetText(m_esdActive ? L"ACTCOMMAND_NTWRK_ESDACTIVE" : L"ACTCOMMAND_NTWRK_ESDINACTIVE");
    m_caption->SetCaption(withKnobWarning ? state + L'\n' + GetText(L"IDD_WARNING_KNOB_REMOTE") : state);
}

void CActuatorCommand::UpdateInput()
{
    Item(kRelaysValid).Enable(HasFreshReadings());
    UpdateRelayEnables();
    UpdateApply();
}

void CActuatorCommand::UpdateRelayEnables() const
{
    // Until the relays' functions have been read, no box tells which relay takes a network command.
    const DeviceFacts device = Device();
    for (std::size_t output = 0; output < kOutputCount; ++output) {
        Item(BoxOf(output))
            .Enable(HasFreshReadings() && IsChecked(kRelaysValid) && HasOutput(device, output) &&
                    Support().GetEnumValueU8(FunctionOf(device, output)) == kNetworkControlled);
    }
}

void CActuatorCommand::UpdateApply() const
{
    Item(kApply).Enable(HasFreshReadings() && !KnobBarsCommands() && (WantsOtherEsdState() || RelayChanges() != 0));
}

bool CActuatorCommand::KnobBarsCommands() const
{
    return Support().GetBitEnumValueU32(Param::kStatus) & kKnobInLocalOrStop;
}

bool CActuatorCommand::WantsOtherEsdState() const
{
    return IsChecked(m_esdActive ? kStopEsd : kStartEsd);
}

std::uint16_t CActuatorCommand::CheckedRelayBits() const
{
    std::uint16_t checked = IsChecked(kRelaysValid) ? RelayWord::kValid : 0;
    for (std::size_t output = 0; output < kOutputCount; ++output) {
        checked |= IsChecked(BoxOf(output)) << output;
    }
    return checked;
}

std::uint16_t CActuatorCommand::RelayChanges() const
{
    return static_cast<std::uint16_t>(m_relayWord.Changes(CheckedRelayBits(), RelayWord::kBoxed));
}

std::uint16_t CActuatorCommand::ComposeRelayWord() const
{
    const std::uint16_t now = Support().GetBitEnumValueU16(Param::kRelayCommand);
    return static_cast<std::uint16_t>(m_relayWord.Over(now, CheckedRelayBits(), RelayWord::kBoxed));
}
