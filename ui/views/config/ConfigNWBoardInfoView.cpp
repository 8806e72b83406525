/*
 * Edits the network settings: their source, the redundancy mode, the reactions to shutdown and
 * communication loss, the control bits and the tuning. Reading starts with kGsdConfig, which sets
 * m_notUsingGsd, and goes on through kReadOrder, as Show enables fields by that flag. Apply starts
 * WriteChanges directly or, if the redundancy mode or a control bit has been changed, lets Rest
 * hold the polling until the user has answered. WriteChanges writes the source before the changed
 * fields, adds the control bits and the mode only when confirmed, and ends by reading back or by
 * resting.
 */
#include "ui/views/config/ConfigNWBoardInfoView.h"

#include "platform/com/Guard.h"
#include "ui/widgets/Panel.h"

namespace {

enum Control {
    kCommLossPanel = 334,
    kTuningPanel = 345,
    kEsdPanel = 354,
    kControlPanel = 365,
    kRedundancyPanel = 367,
    kSourcePanel = 369,
    kUsingGsd = 370,
    kNotUsingGsd = 371,
    kUsingGsdLabel = 372,
    kNotUsingGsdLabel = 373,
};
constexpr ConfigButtons kButtons{.back = 620, .dashboard = 621, .retrieve = 335, .apply = 336};

constexpr FieldRow kRedundancy{Param::kRedundancyMode,
                               366,
                               L"IDC_PBNTWCONFIG_COMBO_REDUNDANCYTYPE_TIP",
                               {368, L"IDC_PBNTWCONFIG_STATIC_LABEL_REDUNDANCYTYPE"}};
constexpr FieldRow kEsdAction{
    Param::kEsdAction, 357, L"IDC_ESDV_COMBO_ESD_ACTION_TIP", {355, L"IDC_ESDV_STATIC_LABEL_ESDACTION"}};
constexpr FieldRow kEsdPosition{Param::kEsdPosition,
                                358,
                                L"IDC_ESDV_EDIT_TARGET_POSITION_TIP",
                                {356, L"IDC_ESDV_STATIC_LABEL_TARGETPOS"},
                                {359, L"%"}};
constexpr FieldRow kCommLossAction{
    Param::kCommLossAction, 340, L"IDC_ACTV_COMBO_COMMLOSS_ACTION_TIP", {337, L"IDC_ACTV_STATIC_COMMLOSS_ACTION"}};
constexpr FieldRow kCommLossPosition{Param::kCommLossPosition,
                                     341,
                                     L"IDC_ACTV_EDIT_COMMLOSS_POSITION_TIP",
                                     {338, L"IDC_ACTV_STATIC_COMMLOSS_POSITION"},
                                     {343, L"%"}};
constexpr FieldRow kCommLossDelay{Param::kCommLossDelay,
                                  342,
                                  L"IDC_ACTV_EDIT_COMMLOSS_DELAY_TIP",
                                  {339, L"IDC_ACTV_STATIC_COMMLOSS_DELAY"},
                                  {344, L"s"}};
constexpr FieldRow kDeadband{Param::kDeadband,
                             349,
                             L"IDC_SETPVT_EDIT_MPCDEADBAND_TIP",
                             {346, L"IDC_SETPTV_STATIC_LABEL_MPCDEADBAND"},
                             {352, L"%"}};
constexpr FieldRow kProportionalBand{Param::kProportionalBand,
                                     350,
                                     L"IDC_SETPVT_EDIT_PROPBAND_TIP",
                                     {347, L"IDC_SETPTV_STATIC_LABEL_PROPBAND"},
                                     {353, L"%"}};
constexpr FieldRow kAnalogScale{
    Param::kAnalogScale, 351, L"IDC_ANALOG_SCALE_TIP", {348, L"IDC_STATIC_LABEL_ANALOG_SCALE"}};

// With kSwapChannels this makes the mask 0x12. The boxes 0x01, 0x04 and 0x08 are reached through
// its complement.
constexpr std::uint32_t kChannelBTermination = 0x02;
constexpr std::uint32_t kSwapChannels = 0x10;
/// These mean something only to a redundant slave.
constexpr std::uint32_t kRedundancyBits = kChannelBTermination | kSwapChannels;

constexpr BitRow kControlBits[] = {
    {0x01, 360, L"IDC_PBNTWCONFIG_CHECK_CHNLA", L"IDC_PBNTWCONFIG_CHECK_CHNLATIP"},
    {kChannelBTermination, 361, L"IDC_PBNTWCONFIG_CHECK_CHNLB", L"IDC_PBNTWCONFIG_CHECK_CHNLBTIP"},
    {0x04, 362, L"IDC_PBNTWCONFIG_CHECK_POSOPENCLOSE", L"IDC_PBNTWCONFIG_CHECK_POSOPENCLOSETIP"},
    {0x08, 363, L"IDC_PBNTWCONFIG_CHECK_PRECISION", L"IDC_PBNTWCONFIG_CHECK_PRECISIONTIP"},
    {kSwapChannels, 364, L"IDC_PBNTWCONFIG_CHECK_FORCECHNL", L"IDC_PBNTWCONFIG_CHECK_FORCECHNLTIP"},
};

// The mode comes first, as showing it enables or disables all the network fields. The actions that
// follow then set their position fields right, once their own choices are loaded.
constexpr Param::Id kReadOrder[] = {
    Param::kRedundancyMode,   Param::kEsdAction,     Param::kEsdPosition,     Param::kCommLossAction,
    Param::kCommLossPosition, Param::kCommLossDelay, Param::kProfibusControl, Param::kDeadband,
    Param::kProportionalBand, Param::kAnalogScale,
};
/// What Apply writes without asking.
constexpr Param::Id kWriteOrder[] = {
    Param::kEsdAction,     Param::kEsdPosition, Param::kCommLossAction,   Param::kCommLossPosition,
    Param::kCommLossDelay, Param::kDeadband,    Param::kProportionalBand, Param::kAnalogScale,
};

// The place of this choice in both action lists. The position field matters only while it is
// selected.
constexpr int kGoToPosition = 4;
/// By how much the proportional band must exceed the deadband.
constexpr double kBandGap = 0.5;
constexpr double kWidestProportionalBand = 100;
// The upper limit leaves room for the proportional band: 50 + 0.5 is still below its widest value
// of 100.
constexpr NumberLimits kUsualDeadband{0.5, 50};
constexpr NumberLimits kFineDeadband{0.1, 50};

// Each band is as tall as the larger of its two panels needs: 2 rows for the sources, 3 for the
// communication loss, 5 for the control bits.
constexpr win::Box kFirstBand = Page::Top(Page::kContent, CPanel::HeightFor(2));
constexpr win::Box kSecondBand = Page::Top(Page::Below(kFirstBand), CPanel::HeightFor(3));
constexpr win::Box kThirdBand = Page::Top(Page::Below(kSecondBand), CPanel::HeightFor(std::size(kControlBits)));
constexpr win::Box kSourceBox = Page::Column(kFirstBand, 0, 2);
constexpr win::Box kRedundancyBox = Page::Column(kFirstBand, 1, 2);
constexpr win::Box kEsdBox = Page::Column(kSecondBand, 0, 2);
constexpr win::Box kCommLossBox = Page::Column(kSecondBand, 1, 2);
constexpr win::Box kControlBox = Page::Column(kThirdBand, 0, 2);
constexpr win::Box kTuningBox = Page::Column(kThirdBand, 1, 2);

constexpr OptionRow kSources[] = {
    {kUsingGsd, Page::Row(kSourceBox, 0), L"IDC_PBNTWCONFIG_STATIC_USINGGSD", L"TT_IDC_PBNTWCONFIG_RB_USINGGSD",
     kUsingGsdLabel},
    {kNotUsingGsd, Page::Row(kSourceBox, 1), L"IDC_PBNTWCONFIG_STATIC_NOTUSINGGSD",
     L"TT_IDC_PBNTWCONFIG_RB_NOTUSINGGSD", kNotUsingGsdLabel},
};

} // namespace

bool CConfigNWBoardInfoView::Reaction::NeedsPosition() const
{
    return action->Position() == kGoToPosition;
}

// The position depends on the page and on the choice: it stays disabled under any other action,
// even when the page can be edited. Nothing is remembered here, so this must be called again
// whenever either of them changes.
void CConfigNWBoardInfoView::Reaction::Enable(bool enable) const
{
    action->Enable(enable);
    position->Enable(enable && NeedsPosition());
}

CConfigNWBoardInfoView::CConfigNWBoardInfoView(CGlobalSupport& support)
    : CConfigView(support, {L"NavNode_Tuning"}, kButtons, {.declined = PollOptions::Declined::LeaveForRoot}),
      m_control(*this, Param::kProfibusControl, kControlBits)
{
}

// Sets m_redundancy, m_onEsd and m_onCommLoss, whose pointers are null until then.
// EnableNetworkSettings and IsRedundant dereference them, so they may run only afterwards.
void CConfigNWBoardInfoView::BuildPanels()
{
    BuildSourcePanel();
    BuildRedundancyPanel();

    AddPanel(kEsdBox, L"ESD Action", kEsdPanel);
    m_onEsd = BuildReaction(kEsdAction, kEsdPosition, kEsdBox);

    AddPanel(kCommLossBox, L"Network Communication Loss", kCommLossPanel);
    m_onCommLoss = BuildReaction(kCommLossAction, kCommLossPosition, kCommLossBox);
    m_fields.Add<CNumberField>(kCommLossDelay, Page::Row(kCommLossBox, 2), EntryMode::Integer);

    AddPanel(kControlBox, L"Profibus Control", kControlPanel);
    m_control.Build(kControlBox, 1);

    BuildTuningPanel();
}

void CConfigNWBoardInfoView::BuildSourcePanel()
{
    AddPanel(kSourceBox, L"IDC_PBNTWCONFIG_GB_CONFIGSRC", kSourcePanel);
    AddOptions(kSources);
    // A click changes only what can be edited. The source itself is written on Apply, and until
    // then m_notUsingGsd keeps the state of the device.
    OnClick(kUsingGsd, [this] { EnableNetworkSettings(false); });
    OnClick(kNotUsingGsd, [this] { EnableNetworkSettings(true); });
}

void CConfigNWBoardInfoView::BuildRedundancyPanel()
{
    AddPanel(kRedundancyBox, L"IDC_PBNTWCONFIG_GB_REDUNDANCY", kRedundancyPanel);
    m_redundancy = &m_fields.Add<CChoiceField>(kRedundancy, Page::Row(kRedundancyBox, 0));
    // The two redundancy boxes follow the selected mode at once, before anything is written.
    // Position 0 is the mode without redundancy.
    m_redundancy->OnEdited([this] { m_control.Enable(IsRedundant(), kRedundancyBits); });
}

CConfigNWBoardInfoView::Reaction CConfigNWBoardInfoView::BuildReaction(const FieldRow& action, const FieldRow& position,
                                                                       const win::Box& panel)
{
    const Reaction reaction{&m_fields.Add<CChoiceField>(action, Page::Row(panel, 0)),
                            &m_fields.Add<CNumberField>(position, Page::Row(panel, 1), EntryMode::Floating)};
    // Captured by value, because the local is gone by the time the user edits; the copied pointers
    // still lead to the same fields. Only an enabled choice can be edited by the user, so passing
    // true leaves the choice itself as it is.
    reaction.action->OnEdited([reaction] {
        reaction.Enable(true);
        // A position that was typed earlier counts again, or the valve would go to another than the one shown.
        if (reaction.NeedsPosition()) {
            reaction.position->Check();
        } else {
            // The selected action does not use the position, so an entry made earlier must not
            // count as a change.
            reaction.position->Unmark();
        }
    });
    return reaction;
}

void CConfigNWBoardInfoView::BuildTuningPanel()
{
    AddPanel(kTuningBox, L"IDC_SETPTV_STATIC_SETPOINT_TUNING", kTuningPanel);
    auto& deadband = m_fields.Add<CNumberField>(kDeadband, Page::Row(kTuningBox, 0), EntryMode::Floating);
    auto& band = m_fields.Add<CNumberField>(kProportionalBand, Page::Row(kTuningBox, 1), EntryMode::Floating);
    m_fields.Add<CChoiceField>(kAnalogScale, Page::Row(kTuningBox, 2));

    // The lower limit is 0.1 for kJWVariant and 0.5 for other types. Being a function, it goes by
    // the actuator type at the time of the call, not at the time the panel is built.
    deadband.SetLimits([this] {
        const bool fine = Support().GetEnumValueU8(Param::kActuatorId) == ActuatorType::kJWVariant;
        return fine ? kFineDeadband : kUsualDeadband;
    });
    // Keeps the deadband at least kBandGap below the band by lowering what was entered. With a
    // band of 10 the widest deadband is 9.5: an entry of 12 becomes 9.5, and 9 stays.
    deadband.OnEdited([&deadband, &band] {
        if (const double widest = band.Value() - kBandGap; deadband.Value() > widest) {
            deadband.Enter(widest);
        }
    });
    // The lower limit moves with the deadband: a deadband of 2 allows a band from 2.5 to 100.
    // Raising the deadband never pushes the band up, since the handler above lowers the deadband
    // instead.
    band.SetLimits([&deadband] { return NumberLimits{deadband.Value() + kBandGap, kWidestProportionalBand}; });
}

PollTask CConfigNWBoardInfoView::ReadSettings()
{
    // The source has to be known before the rest is shown, or the fields would be enabled by an
    // outdated m_notUsingGsd.
    co_await Read(Param::kGsdConfig);
    com::Guard([this] { Show(Param::kGsdConfig); });
    co_await ReadNetworkSettings();
}

PollTask CConfigNWBoardInfoView::ReadNetworkSettings()
{
    for (const Param::Id parameter : kReadOrder) {
        // The check boxes have no markers, so they must always be brought in line with the device.
        if (parameter == Param::kProfibusControl || IsDue(parameter)) {
            co_await Read(parameter);
            com::Guard([&] { Show(parameter); });
        } else {
            // A parameter that is not due still takes a turn, so the loop gives way at every step.
            co_await Turn();
        }
    }
}

// Leaves out kGsdConfig, because WriteSource has already brought m_notUsingGsd in line with what
// was written. Busy is cleared only after the last field has been dealt with.
PollTask CConfigNWBoardInfoView::ReadAllButSource()
{
    co_await ReadNetworkSettings();
    SetBusy(false);
}

/// Leaves the bus alone until another task is started.
PollTask CConfigNWBoardInfoView::Rest()
{
    // Used while the question of OnApply is open, and at the end of ApplyRedundancy. It never
    // returns, so nothing placed after a co_await of it would run.
    co_await Turn();
    EndApplying();
    SetBusy(false);
    for (;;) {
        co_await Turn();
    }
}

void CConfigNWBoardInfoView::Show(Param::Id parameter)
{
    // Must come first: the cases below go by the choices that this loads into the fields.
    LoadRecord(parameter);
    switch (parameter) {
    case Param::kGsdConfig:
        // Index 1 means that the GSD file is not used. WriteSource sends the same numbering, as
        // int{true} is 1.
        m_notUsingGsd = Support().GetEnumIndex(parameter) == 1;
        Item<win::Button>(kUsingGsd).SetChecked(!m_notUsingGsd);
        Item<win::Button>(kNotUsingGsd).SetChecked(m_notUsingGsd);
        break;
    case Param::kRedundancyMode:
        // Covers the whole page and not just the mode, since the kGsdConfig case sets the flag and
        // the two buttons but enables nothing.
        EnableNetworkSettings(m_notUsingGsd);
        break;
    case Param::kEsdAction:
        m_onEsd.Enable(m_notUsingGsd);
        break;
    case Param::kCommLossAction:
        m_onCommLoss.Enable(m_notUsingGsd);
        break;
    case Param::kProfibusControl:
        m_control.Show();
        break;
    }
}

void CConfigNWBoardInfoView::EnableNetworkSettings(bool enable) const
{
    EnableItems({kRedundancy.id, kCommLossDelay.id, kDeadband.id, kProportionalBand.id, kAnalogScale.id}, enable);
    // The actions and positions are left out of the list above, because a position may be opened
    // only if its action needs it.
    m_onEsd.Enable(enable);
    m_onCommLoss.Enable(enable);
    // The boxes are split in two groups. Those outside 0x12 follow the source alone, the others
    // need a redundant mode too: with the page enabled and the mode at position 0, three of the
    // five can be edited.
    m_control.Enable(enable, ~kRedundancyBits);
    m_control.Enable(enable && IsRedundant(), kRedundancyBits);
}

// Only the mode and the control word need consent. Passing false skips just these two, so a user
// who answers no still gets the other changed fields written.
void CConfigNWBoardInfoView::OnApply()
{
    if (!m_redundancy->IsChanged() && m_control.Changes() == 0) {
        ApplySettings(false);
        return;
    }
    // Started before asking, so that it takes the place of the polling and no reading goes on
    // while the question waits.
    Start(Rest());
    Ask(GetText(L"IDC_PBNTWCONFIG_REDUNDANCYAPPLYMSG"), [this](bool yes) { ApplySettings(yes); });
}

void CConfigNWBoardInfoView::ApplySettings(bool confirmed)
{
    BeginApplying();
    RestartTimer();
    Start(WriteChanges(confirmed));
}

// The buttons hold the user's choice and m_notUsingGsd the state of the device. If neither button
// is checked, nothing is written and the page is only refreshed.
PollTask CConfigNWBoardInfoView::WriteChanges(bool confirmed)
{
    if (Item<win::Button>(kUsingGsd).IsChecked()) {
        co_await WriteSource(false);
        // The master sets the rest from the GSD file, whatever the user has changed.
        EndApplying();
        m_fields.Unmark();
        co_await ReadAllButSource();
        co_return;
    }
    if (Item<win::Button>(kNotUsingGsd).IsChecked()) {
        co_await WriteSource(true);
        for (const Param::Id parameter : kWriteOrder) {
            if (m_fields.HasChanges(parameter)) {
                co_await WriteRecord(parameter);
            }
        }
        if (confirmed) {
            co_await ApplyRedundancy();
            // ApplyRedundancy ends with a refresh or a rest of its own. The Refresh below is for
            // the cases without confirmation.
            co_return;
        }
    }
    co_await Refresh();
}

PollTask CConfigNWBoardInfoView::ApplyRedundancy()
{
    // The control bits go before the mode, because the slave may leave the bus once the mode is
    // set and could then miss them.
    co_await WriteControlBits();
    ApplyField(Param::kRedundancyMode);
    // A slave that takes up a redundant mode may be off the bus for a while.
    if (IsRedundant()) {
        co_await Rest();
    } else {
        co_await Refresh();
    }
}

PollTask CConfigNWBoardInfoView::WriteSource(bool notUsingGsd)
{
    if (notUsingGsd != m_notUsingGsd) {
        co_await Write(Param::kGsdConfig, int{notUsingGsd});
        // Set only after the write has finished, so a task that is dropped during it leaves the
        // flag at the last known state. An unchanged source causes no write at all.
        m_notUsingGsd = notUsingGsd;
    }
}

PollTask CConfigNWBoardInfoView::WriteControlBits()
{
    // Without redundancy the bits 0x02 and 0x10 are left out of both the comparison and the edit.
    // If the user ticks 0x02 and 0x04 and then goes back to position 0, only 0x04 counts as
    // changed.
    const std::uint32_t editable = IsRedundant() ? CBitBoxes::kAllBits : ~kRedundancyBits;
    if (m_control.Changes(editable) == 0) {
        co_return;
    }
    std::uint32_t bits = 0;
    // The word is put together between the read and the write, so bits that the user has not
    // touched keep the device's present value. The variable lives in the coroutine's frame, so the
    // reference holds across the wait.
    co_await ReadAndWrite(Param::kProfibusControl, [&] {
        bits = m_control.Edited(editable);
        return text::ToString(bits);
    });
    // Brings the boxes in line with the word just written, as no read follows when ApplyRedundancy
    // goes on to rest.
    m_control.Show(bits);
}
