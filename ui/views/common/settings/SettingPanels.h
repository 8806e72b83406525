#pragma once

#include "ui/views/common/fields/BitBoxes.h"
#include "ui/views/common/fields/ChoiceFields.h"
#include "ui/views/common/fields/EditFields.h"
#include "ui/views/common/fields/FieldSet.h"
#include "interfaces/TorqueSettings.h"

// The settings that are edited alike in the device and in the stored configuration.

inline constexpr FieldRow kTorqueBoostRow{
    Param::kTorqueBoost, 609, L"IDC_ACTV_COMBO_TORQ_BOOST_SET_TIP", {630, L"IDC_ACTV_STATIC_TORQ_BOOST_SET"}};
inline constexpr NumberLimits kUsualTorqueLimits{TorqueSetting::kLeast, TorqueSetting::kGreatest};

void AddActuatorPanel(CPageView& view, const win::Box& bounds);
/// The open and the close torque, on the first two lines of a panel or of one of its columns, with the unit after them.
void AddTorqueFields(CFieldSet& fields, const win::Box& panel, const std::function<NumberLimits()>& limits,
                     FieldLabel unit);

/// The units of the motor's and the compartment's temperature, at the top of the page.
void AddUnitsPanel(CFieldSet& fields);

/// The valve's manufacturer and type, on the first two of so many lines at the top of the page. Answers the panel's
/// bounds.
win::Box AddValveBodyPanel(CFieldSet& fields, int lines, int manufacturerId, const wchar_t* manufacturerTipKey);

/// The conditions that an emergency shutdown overrides.
class CEsdOverridesPanel : public CBitBoxes {
public:
    explicit CEsdOverridesPanel(CPageView& view);

    /// Creates the panel at the top of `area`.
    void BuildPanel(const win::Box& area, int panelId) const;
};
