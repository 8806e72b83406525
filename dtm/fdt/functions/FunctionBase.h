#pragma once

#include "dtm/fdt/functions/IFunction.h"

#include <optional>
#include <vector>

class IDTMStatus;

enum class FunctionAvailability { OnlyWithCommunication, OnlyWithoutCommunication, Always };

/// A function without a user interface of its own.
class CFunctionBase : public IFunction {
public:
    explicit CFunctionBase(long id) : m_id(id) {}

    /// Not owned. The function manager sets it on registration.
    void SetDTMStatus(const IDTMStatus* status) { m_status = status; }
    void SetAvailability(FunctionAvailability availability) { m_availability = availability; }
    /// The phases in which the function is offered; none means all.
    void SetOperationPhases(std::vector<OperationPhase> phases) { m_phases = std::move(phases); }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    void SetVisible(bool visible) { m_visible = visible; }
    void SetChecked(bool checked) { m_checked = checked; }
    /// Label and name are language keys; one without a text is shown as it is.
    void SetLabel(std::wstring_view key) { m_label = key; }
    void SetName(std::wstring_view key) { m_name = key; }

    long GetId() const override { return m_id; }
    bool IsAvailable(OperationPhase phase) const override;
    bool IsVisible() const override { return m_visible; }
    bool IsChecked() const override { return m_checked; }
    bool HasLabel() const override { return m_label.has_value(); }
    std::wstring GetLabel() const override;
    bool HasName() const override { return m_name.has_value(); }
    std::wstring GetName() const override;

private:
    bool IsOfferedIn(OperationPhase phase) const;

    long m_id;
    std::vector<OperationPhase> m_phases;
    bool m_checked = false;
    bool m_visible = true;
    bool m_enabled = true;
    const IDTMStatus* m_status = nullptr;
    FunctionAvailability m_availability = FunctionAvailability::Always;
    std::optional<std::wstring> m_label;
    std::optional<std::wstring> m_name;
};
