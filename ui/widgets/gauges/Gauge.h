#pragma once

#include "ui/widgets/Widget.h"
#include "ui/widgets/drawing/Scale.h"

/// A value shown against a scale. One beyond the scale is kept, and drawn at its end.
class CGauge : public CWidget {
public:
    double Value() const { return m_value.value_or(0); }
    void SetValue(double value) { Update(m_value, value); }
    Range ScaleRange() const { return m_range; }
    void SetRange(double minimum, double maximum) { Update(m_range, Range{minimum, maximum}); }

protected:
    bool HasValue() const { return m_value.has_value(); }
    /// "37 (-10 to 110)".
    std::wstring Describe() const override;

    /// The height at which a value lies on a vertical track.
    double LevelOf(double value, const win::Box& track) const;
    /// Ticks and their labels, to the left of a vertical track.
    void PaintScale(CCanvas& canvas, const win::Box& track, COLORREF ticks, COLORREF labels) const;

private:
    std::optional<double> m_value;
    Range m_range{0, 100};
};
