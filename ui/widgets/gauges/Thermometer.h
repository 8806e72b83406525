#pragma once

#include "ui/widgets/gauges/Gauge.h"

/// A column that rises from a bulb. It looks best from 70 by 140 pixels up.
class CThermometer : public CGauge {
private:
    void Paint(CCanvas& canvas) const override;
};
