#include "ui/offline/settings/ConfigTuning.h"

#include "ui/views/common/fields/ChoiceFields.h"
#include "ui/views/common/fields/EditFields.h"
#include "ui/widgets/Panel.h"

#include <algorithm>

namespace {

enum Control { kPanel = 857, kBack = 686, kApply = 687 };

constexpr FieldRow kDeadbandRow{Param::kDeadband,
                                691,
                                L"IDC_SETPVT_EDIT_MPCDEADBAND_TIP",
                                {862, L"IDC_SETPTV_STATIC_LABEL_MPCDEADBAND"},
                                kPercentUnit};
constexpr FieldRow kProportionalBandRow{Param::kProportionalBand,
                                        262,
                                        L"IDC_SETPVT_EDIT_PROPBAND_TIP",
                                        {863, L"IDC_SETPTV_STATIC_LABEL_PROPBAND"},
                                        kPercentUnit};
constexpr FieldRow kScaleRow{
    Param::kAnalogScale, 1021, L"IDC_ANALOG_SCALE_TIP", {861, L"IDC_STATIC_LABEL_ANALOG_SCALE"}};

constexpr NumberLimits kDeadbandLimits{0.5, 50};
constexpr NumberLimits kProportionalBandLimits{1, 100};
/// The dead band stays so far below the proportional band.
constexpr double kClearance = 0.5;
/// The widest dead band that is proposed when the proportional band has pushed it aside.
constexpr double kWidestProposal = 5;

/// Read as 0, a text that is no number would leave a dead band that nobody typed, and that Apply would store: it
/// goes back to the band that the field held, and the band rule does not run.
bool KeepIfNumber(CNumberField& field)
{
    if (field.HoldsNumber()) {
        return true;
    }
    field.GoBack();
    return false;
}

} // namespace

CConfigTuning::CConfigTuning(CGlobalSupport& support) : CStoredSettingsView(support, {L"NavNode_Tuning"}, kApply) {}

void CConfigTuning::Build()
{
    constexpr win::Box kBox = Page::Top(Page::kContent, CPanel::HeightFor(3));
    AddPanel(kBox, L"IDC_SETPTV_STATIC_SETPOINT_TUNING", kPanel);

    m_deadband = &Fields().Add<CNumberField>(kDeadbandRow, Page::Row(kBox, 0), EntryMode::Floating);
    m_deadband->SetLimits([] { return kDeadbandLimits; });
    m_deadband->OnEdited([this] { OnDeadbandEdited(); });

    m_proportionalBand = &Fields().Add<CNumberField>(kProportionalBandRow, Page::Row(kBox, 1), EntryMode::Floating);
    m_proportionalBand->SetLimits([] { return kProportionalBandLimits; });
    m_proportionalBand->OnEdited([this] { OnProportionalBandEdited(); });

    Fields().Add<CChoiceField>(kScaleRow, Page::Row(kBox, 2));
    AddBackAndApplyButtons(kBack);
}

void CConfigTuning::OnDeadbandEdited() const
{
    if (!KeepIfNumber(*m_deadband)) {
        return;
    }
    const double widest = m_proportionalBand->Value() - kClearance;
    m_deadband->Enter(std::max(std::min(m_deadband->Value(), widest), kDeadbandLimits.minimum));
}

void CConfigTuning::OnProportionalBandEdited() const
{
    if (!KeepIfNumber(*m_proportionalBand)) {
        return;
    }
    const double widest = m_proportionalBand->Value() - kClearance;
    if (m_deadband->Value() >= widest) {
        m_deadband->Enter(std::clamp(widest, kDeadbandLimits.minimum, kWidestProposal));
        m_deadband->Icon().MarkChanged(true);
    }
}
