#pragma once

#include <string>
#include <string_view>

/// Checks the user's entry before a control reports it.
class IValidator {
public:
    virtual ~IValidator() = default;

    virtual bool Validate(std::wstring_view entry) = 0;
    /// What was wrong with the last entry; empty when it was valid.
    virtual std::wstring GetErrorMessage() const = 0;
};
