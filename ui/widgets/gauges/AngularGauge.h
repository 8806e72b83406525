#pragma once

#include "ui/widgets/gauges/Gauge.h"

/// A dial with its value and unit in the middle; its text is that value, "9.81". It looks best from 130 by 110 pixels
/// up.
class CAngularGauge : public CGauge {
public:
    void SetUnitText(std::wstring_view unit) { Update(m_unit, unit); }
    /// One by default.
    void SetDecimals(int decimals) { Update(m_decimals, decimals); }

private:
    void Paint(CCanvas& canvas) const override;
    std::wstring Describe() const override;

    std::wstring m_unit;
    int m_decimals = 1;
};
