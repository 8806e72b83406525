#include "ui/views/status/alarms/NamurAnnunciator.h"

#include "ui/shell/Resources.h"
#include "ui/views/common/diagnostics/RecordReader.h"
#include "ui/views/common/Outputs.h"

namespace {

enum Control { kBack = 269, kDashboard = 270, kRetrieve = 272, kApply = 273, kLegendPanel = 2034 };

constexpr PollOptions kOptions{
    .declined = PollOptions::Declined::LeaveForRoot,
    .keepsCountdown = true,
    // The usual ids of the banner's symbols are those of four conditions here.
    .signalIds = {3907, 385, 3906, 3905},
};

/// The time that the actuator gets to store the masks, before they are read back.
constexpr UINT kStoringTime = 5000;
/// The maintenance conditions of the advanced diagnostics have no check box, and are always reported.
constexpr std::uint32_t kAdvancedMaintenanceBits = 0xC0;

constexpr std::uint16_t kConditionsObject = 1005;
constexpr std::size_t kConditionsSize = 2 * sizeof(std::uint32_t);

struct LegendSymbol {
    int id;
    int bitmap;
    int labelId;
    const wchar_t* key;
};

constexpr LegendSymbol kLegendSymbols[] = {
    {3914, Resource::kSmallNormalBitmap, 3915, L"IDC_NAMMURANNUNV_STATIC_NOROPER_TEXT"},
    {3923, Resource::kSmallFailureBitmap, 3922, L"IDC_NAMMURANNUNV_STATIC_FAIL_TEXT"},
    {3918, Resource::kSmallFunctionCheckBitmap, 3919, L"IDC_NAMMURANNUNV_STATIC_FUNCHK_TEXT"},
    {3921, Resource::kSmallOutOfSpecificationBitmap, 3920, L"IDC_NAMMURANNUNV_STATIC_OUTOFSPC_TEXT"},
    {3916, Resource::kSmallMaintenanceBitmap, 3917, L"IDC_NAMMURANNUNV_STATIC_MAINREQ_TEXT"},
    {3929, Resource::kSmallUnknownBitmap, 3928, L"IDC_DEVIDENT_NOT_AVAILABLE"},
};

struct LegendMark {
    int id;
    bool checked;
    int labelId;
    const wchar_t* key;
};

/// A check box that the system does not check or clear when it is clicked.
constexpr win::ControlKind kShownCheckBox = win::kind::kCheckBox.Without(BS_AUTOCHECKBOX).With(BS_CHECKBOX);

constexpr LegendMark kLegendMarks[] = {
    {2768, false, 3939, L"IDC_NAMMURANNUNV_STATIC_MASK_TEXT"},
    {2769, true, 3940, L"Enabled"},
};

constexpr win::Box kUpper = Page::Top(Page::kContent, 337);
constexpr win::Box kLower = Page::Below(kUpper);
constexpr win::Box kLegend = Page::Column(kLower, 2, 3);

} // namespace

CNamurAnnunciator::CNamurAnnunciator(CGlobalSupport& support)
    : CPolledView(support, {L"NavNode_Namur_Annunciator"}, kOptions)
{
}

void CNamurAnnunciator::Activate()
{
    // What the board said on an earlier visit is not shown as what it says now.
    m_exchange.ForgetGivingUp();
    m_response.reset();
    m_maintenanceDue = true;
    CPolledView::Activate();
    ShowAvailability();
    for (const CNamurPanel* panel : m_panels) {
        panel->ShowResponseUnknown();
    }
    UpdateInput();
}

void CNamurAnnunciator::Build()
{
    m_failure.Build(Page::Column(kUpper, 0, 3, 2), 2);
    m_functionCheck.Build(Page::Column(kUpper, 2, 3));
    m_outOfSpecification.Build(Page::Column(kLower, 0, 3));
    m_maintenance.Build(Page::Column(kLower, 1, 3));
    BuildLegend();
    AddBackButton(kBack, ViewId::kAlarms, L"TT_DBV_BUTTON_ALARMS");
    AddDashboardButton(kDashboard);
    AddActionButtons({{kRetrieve, L"IDC_BUTTON_RETRIEVE", L"IDC_BUTTON_RETRIEVETIP", [this] { OnRetrieve(); }},
                      {kApply, L"IDC_BUTTON_APPLY", L"ApplyAllTip", [this] { OnApply(); }}});
}

void CNamurAnnunciator::BuildLegend()
{
    AddPanel(kLegend, L"Legend", kLegendPanel);
    int line = 0;
    for (const LegendSymbol& symbol : kLegendSymbols) {
        const win::Box row = Page::Row(kLegend, line++);
        CNamurPanel::AddSymbol(*this, row, symbol.id, symbol.bitmap);
        AddLabel(CNamurPanel::TextBox(row), symbol.key, symbol.labelId);
    }
    for (const LegendMark& mark : kLegendMarks) {
        const win::Box row = Page::Row(kLegend, line++);
        // They show how the boxes above look, and keep their marks when clicked.
        const auto box = AddItem<win::Button>({mark.id, kShownCheckBox, Page::Cell(row, 0, Theme::kIconSize)});
        box.SetChecked(mark.checked);
        AddWordsOf(box, CNamurPanel::TextBox(row), mark.key, mark.labelId);
    }
}

void CNamurAnnunciator::ShowAvailability() const
{
    for (const CNamurPanel* panel : m_panels) {
        panel->ShowAvailability();
    }
    Item(kThermistorCheckBox)
        .SetText(GetText(Device().type.HasMotorController() ? L"IDC_NAMMURANNUNV_CHK_LBL_MTCL" : L"ThermistorLBL"));
}

void CNamurAnnunciator::OnRetrieve()
{
    EnableItems({kApply, kRetrieve}, false);
    Start(ReadMasks());
}

void CNamurAnnunciator::OnApply()
{
    EnableItems({kApply, kRetrieve}, false);
    Start(WriteMasks());
    RestartTimer();
}

PollTask CNamurAnnunciator::ReadAll()
{
    co_await ReadHardwareOptions(*this);
    // The boards decide which conditions have a box, and a box that is offered for a board that has gone would not be
    // written.
    ShowAvailability();
    if (m_maintenanceDue && Device().type.IsAdvanced()) {
        co_await Read(Param::kMaintenanceMask);
        const std::uint32_t mask = Support().GetBitEnumValueULong(Param::kMaintenanceMask);
        co_await WriteForReading(Param::kMaintenanceMask, mask | kAdvancedMaintenanceBits);
    }
    m_maintenanceDue = false;
    co_await ReadMasks();
}

PollTask CNamurAnnunciator::Idle()
{
    for (;;) {
        do {
            co_await Turn();
        } while (!CountDownToBanner());
        co_await ReadBanner();
        co_await ReadInformation();
    }
}

void CNamurAnnunciator::UpdateInput()
{
    // Until the masks have been read, the check boxes say nothing that could be written.
    EnableItems({kApply, kRetrieve}, HasFreshReadings());
}

PollTask CNamurAnnunciator::ReadMasks()
{
    SetPeriod(kOptions.period);
    for (CNamurPanel* panel : m_panels) {
        co_await Read(panel->Category().mask);
        panel->ShowMask();
    }
    UpdateInput();
}

PollTask CNamurAnnunciator::WriteMasks()
{
    for (const CNamurPanel* panel : m_panels) {
        // Another master may have changed the mask since the boxes were shown; only what the user changed is theirs.
        co_await ReadAndWrite(panel->Category().mask, [panel] { return text::ToString(panel->EditedMask()); });
    }
    SetPeriod(kStoringTime);
    co_await NextTick();
    co_await ReadMasks();
}

PollTask CNamurAnnunciator::ReadBanner()
{
    const std::vector<Param::Id> ids = Banner().StatusParameters();
    for (const Param::Id id : ids) {
        co_await Read(id);
    }
    Banner().UpdateStatusTexts();
    Banner().UpdateModeLeds();
}

PollTask CNamurAnnunciator::ReadInformation()
{
    co_await Read(Param::kFailureInfo);
    co_await Read(Param::kFunctionCheckInfo);
    m_functionCheck.ShowInformation();
    co_await Read(Param::kOutOfSpecInfo);
    co_await Read(Param::kMaintenanceInfo);

    std::uint16_t indications = 0;
    if (Device().type.IsAdvanced()) {
        co_await Read(Param::kIndications);
        // A response that cannot be used costs this round, but not the user's changes to the check boxes. A board that
        // has left the request unanswered is not asked again during this visit, or every round would wait for it.
        try {
            indications = Support().GetBitEnumValueU16(Param::kIndications);
            if (!m_exchange.HasGivenUp()) {
                co_await m_exchange.Fetch(kConditionsObject, 0, kConditionsSize);
                CRecordReader reader(m_exchange.Response());
                NamurResponse response;
                response.word1 = reader.Read<std::uint32_t>();
                response.word2 = reader.Read<std::uint32_t>();
                m_response = response;
            }
        } catch (const CRecordExchange::Unanswered&) {
            // The conditions of their own parameters are shown all the same, and the board's as they were: not known
            // when it has not answered during this visit.
        } catch (const std::exception&) {
            co_return;
        }
    }
    m_failure.ShowInformation(indications, m_response);
    m_outOfSpecification.ShowInformation(indications, m_response);
    m_maintenance.ShowInformation(indications, m_response);
}
