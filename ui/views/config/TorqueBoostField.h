#pragma once

#include "ui/views/common/fields/ChoiceFields.h"

/// Offers "Off" and "Auto" on an actuator that can boost its torque, and says "Not Applicable" on any other.
class CTorqueBoostField final : public CChoiceField {
public:
    CTorqueBoostField(CPageView& view, const FieldRow& row, const win::Box& line);

    void Show() override;
    /// Fills the list anew when what the actuator is built for has changed since it was filled: the options and the
    /// model that decide it are read again after an error.
    void UpdateChoices();

private:
    int ChoicePosition() const override;
    void FillList() const;
    bool IsOffered() const;
    bool IsArctic() const;
    bool IsBuiltForBoost() const;

    bool m_offered = IsOffered();
};
