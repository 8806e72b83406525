#pragma once

#include <optional>
#include <string>

/// A procedure that the user, or an action of a parameter, runs with the device.
class IMethod {
public:
    virtual ~IMethod() = default;

    /// The argument is the key of the user interface that started the method, if one did.
    virtual void Run(const std::wstring& argument) = 0;
    /// These three are called from another thread while the method runs.
    virtual void Cancel() = 0;
    virtual bool SetResponse(const std::wstring& response) = 0;
    virtual bool IsBusy() const = 0;

    /// Whether views offer the method.
    virtual bool IsAvailable() const = 0;
    virtual std::wstring GetLabelKey() const = 0;
    /// Empty when there is no tooltip.
    virtual std::wstring GetTooltipKey() const = 0;
    virtual std::optional<std::wstring> GetIconKey() const = 0;
    virtual std::optional<std::wstring> GetButtonTextKey() const = 0;
};
