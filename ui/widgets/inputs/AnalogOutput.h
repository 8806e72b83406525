#pragma once

#include "ui/widgets/displays/AnalogDisplay.h"
#include "ui/widgets/inputs/InputField.h"

/// A read-out that can take input. A typed number counts only once the user presses Enter, since it may move a valve:
/// Escape and leaving the field discard it. Until then `SetValue` changes the value but not what is being typed.
class CAnalogOutput : public CAnalogDisplay {
public:
    CAnalogOutput();

    bool AcceptsInput() const { return m_acceptsInput; }
    void SetAcceptsInput(bool accepts);
    void OnValueEntered(std::function<void()> handler) { m_valueEntered = std::move(handler); }

    /// The edit field, the widget's only child.
    win::WindowHandle Field() const { return m_field; }

private:
    void Paint(CCanvas& canvas) const override;
    LRESULT OnMessage(const win::Message& message) override;
    void OnCreate() override;
    void OnSize() override { OnChanged(); }
    void OnChanged() override;
    bool OnKey(UINT key);
    void Enter();

    CInputField m_field;
    bool m_acceptsInput = false;
    std::function<void()> m_valueEntered;
};
