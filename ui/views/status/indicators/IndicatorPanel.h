#pragma once

#include "ui/views/common/Fitted.h"
#include "ui/views/common/page/PageView.h"

class CEditDisplay;
class CRoundLed;

/// One bit that a panel shows. The order of the rows is that on the screen, column by column.
struct IndicatorRow {
    int bit;
    int id;
    /// The label or check box beside the indicator, if it has one.
    int labelId;
    const wchar_t* key;
    Fitted::Condition fitted = Fitted::Always;
    /// The caption on actuators with advanced diagnostics, if that is another.
    const wchar_t* advancedKey = nullptr;
    /// Which of the words given to `Show` holds the bit.
    std::size_t word = 0;

    constexpr const wchar_t* KeyFor(ActuatorType type) const
    {
        return advancedKey && type.IsAdvanced() ? advancedKey : key;
    }
};

/// Where a panel stands, and how its rows fill it.
struct IndicatorLayout {
    int id;
    const wchar_t* titleKey;
    win::Box bounds;
    int columns = 1;
    int pitch = Theme::kRowPitch;
    /// From the top of the panel to its first line.
    int top = Theme::kGroupTop;
};

/// A titled group of indicators, one for each of some bits. What an indicator looks like is left to the derived class.
class CIndicatorPanel {
public:
    virtual ~CIndicatorPanel() = default;

    void Build(const IndicatorLayout& layout);
    /// Greys out what this actuator lacks.
    void ShowAvailability() const;
    /// Leaves alone what this actuator lacks.
    void Show(std::initializer_list<std::uint32_t> words) const;
    void Show(std::uint32_t word) const { Show({word}); }

protected:
    CIndicatorPanel(CPageView& view, std::span<const IndicatorRow> rows) : m_view(view), m_rows(rows) {}

    virtual void AddIndicator(const IndicatorRow& row, const win::Box& cell) = 0;
    virtual void SetAvailable(std::size_t index, bool available) const = 0;
    virtual void SetBit(std::size_t index, bool set) const = 0;

    CPageView& m_view;
    const std::span<const IndicatorRow> m_rows;
};

/// The colours of a bit that is set, and of one that is clear.
struct BitColours {
    COLORREF set = Theme::kAlarm;
    COLORREF clear = Theme::kHealthy;
};

/// Indicators that tell their bit by their colour.
template <class Widget>
class CColourPanel final : public CIndicatorPanel {
public:
    CColourPanel(CPageView& view, std::span<const IndicatorRow> rows, BitColours colours = {})
        : CIndicatorPanel(view, rows), m_colours(colours)
    {
    }

private:
    void AddIndicator(const IndicatorRow& row, const win::Box& cell) override;
    void SetAvailable(std::size_t index, bool available) const override;
    void SetBit(std::size_t index, bool set) const override;

    BitColours m_colours;
    std::vector<Widget*> m_widgets;
};

/// Lamps with a label beside each.
using CLampPanel = CColourPanel<CRoundLed>;
/// Boxes that carry their captions.
using CBoxPanel = CColourPanel<CEditDisplay>;

/// Adds a lamp at the left end of `cell`, and its label in the rest.
CRoundLed& AddLamp(CPageView& view, const win::Box& cell, int id, int labelId, const wchar_t* key);
