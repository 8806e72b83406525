#pragma once

#include "ui/views/common/fields/ChoiceFields.h"

/// Offers "Off" and "Auto" on an actuator that can boost its torque, and says "Not Applicable" on any other.
class CTorqueBoostField final : public CChoiceField {
public:
    CTorqueBoostField(CPageView& view, const FieldRow& row, const win::Box& line);

    void Show() override;

private:
    int ChoicePosition() const override;
    bool IsArctic() const;
    bool IsBuiltForBoost() const;

    bool m_offered = View().Device().type.HasSentovix() && IsBuiltForBoost();
};
