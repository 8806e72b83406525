#pragma once

#include "ui/widgets/Widget.h"
#include "ui/widgets/inputs/InputField.h"

/// A whole number within limits, typed or stepped with its two arrows or the arrow keys. `Enable` switches it.
class CSpinEdit : public CWidget {
public:
    CSpinEdit();

    void SetLimits(int lower, int upper);
    /// Takes in what is being typed, held within the limits.
    int IntValue() const;
    double Value() const { return IntValue(); }
    /// Rounded, and held within the limits. What is being typed stays.
    void SetValue(double value);

    /// The edit field, the widget's only child.
    win::WindowHandle Field() const { return m_field; }
    /// The arrow that steps by +1 or by -1.
    win::Box ArrowBox(int step) const;

private:
    void Paint(CCanvas& canvas) const override;
    std::wstring Describe() const override;
    LRESULT OnMessage(const win::Message& message) override;
    void OnCreate() override;
    void OnSize() override;
    void OnTimer(UINT_PTR id) override;
    bool OnKey(UINT key);
    void Press(POINT point);
    void Step(int step);
    int Limited(double value) const;

    CInputField m_field;
    int m_lower = 0;
    int m_upper = 100;
    int m_value = 0;
    /// The step of the arrow that is held down, or 0.
    int m_held = 0;
};
