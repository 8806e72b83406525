#pragma once

#include "ui/toolkit/controls/base/FdtControlBase.h"
#include "ui/toolkit/model/UIEvents.h"
#include "ui/toolkit/validation/IValidator.h"

#include <memory>

/// A control in which the user sets a parameter: from left to right a label, a status icon, the input and a unit.
class CInputControlBase : public CFdtControlBase {
public:
    void SetLabel(const std::wstring& label) override { m_label.SetText(label); }
    void SetUnit(const std::wstring& unit) { m_unit.SetText(unit); }
    /// The input's own notifications raise no events meanwhile.
    void Update(const xml::Node& controlData) final;
    void RefreshEnabled() final;

    /// Lets the user edit or not, whatever the ControlData and the edit model say.
    virtual void EnableInput(bool enable) = 0;
    /// Replaces the validator by the one that the element describes, or by none.
    void ReadValidator(const xml::Node& element);
    void SetValidator(std::unique_ptr<IValidator> validator) { m_validator = std::move(validator); }

    win::WindowHandle GetLabelWindow() const { return m_label; }
    win::WindowHandle GetIconWindow() const { return m_icon; }
    win::WindowHandle GetUnitWindow() const { return m_unit; }
    /// One window, or a button for each choice.
    virtual std::vector<win::WindowHandle> GetInputWindows() const = 0;

protected:
    static constexpr SIZE kFieldSize{150, 24};

    using CFdtControlBase::CFdtControlBase;

    /// Shows the value of the ControlData, whose flags, label, tooltip and unit have been read.
    virtual void ReadValue(const xml::Node& controlData) = 0;
    /// What the validator is to judge.
    virtual std::wstring GetEntry() const { return {}; }

    /// Creates the label and the status icon, and returns the place of the input.
    win::Box CreateLabelAndIcon();
    void CreateUnit(const win::Box& input);
    /// Takes these items of a dialog in place of windows of its own. Any of them may be null.
    void AttachDecorations(HWND label, HWND icon, HWND unit);

    bool AreEventsBlocked() const { return m_eventsBlocked; }
    EventSource GetEventSource() const;
    /// Raises the event, and keeps the handler's refusal as the semantic error.
    void Report(CSetEvent& event);
    bool CheckInput() const;
    /// Works out the control's state, and shows it as the icon and its tooltip.
    void UpdateStatusIndicator();

private:
    /// A state, and why the control is in it.
    struct Status {
        ControlState state;
        std::wstring tip;
    };

    std::vector<win::WindowHandle> GetWindows() const final;
    Status DetermineStatus() const;
    void ShowIcon(ControlState state) const;

    win::Window m_label;
    win::Window m_icon;
    win::Window m_unit;
    std::unique_ptr<IValidator> m_validator;
    bool m_eventsBlocked = false;
};
