#pragma once

#include "ui/toolkit/validation/IValidator.h"

#include <cstdint>
#include <optional>

class ITextResource;

/// Words a validator's verdicts. Without a text resource a refusal has an empty message.
class CValidatorBase : public IValidator {
public:
    std::wstring GetErrorMessage() const override { return m_message; }

protected:
    explicit CValidatorBase(const ITextResource* texts) : m_texts(texts) {}

    // Each of these sets the message and returns the verdict.
    bool Accept();
    bool Refuse(unsigned textNumber);
    bool RefuseRange(std::wstring_view minimum, std::wstring_view maximum);
    bool RefuseStep(std::wstring_view step);

private:
    const ITextResource* m_texts;
    std::wstring m_message;
};

/// Accepts a whole number, written in `Base`, that lies within closed bounds and is a multiple of the step.
template <class T, int Base>
class TValidatorNumericRange : public CValidatorBase {
public:
    /// A step of 0 or less allows every number.
    TValidatorNumericRange(T minimum, T maximum, const ITextResource* texts, T step = 0)
        : CValidatorBase(texts), m_minimum(minimum), m_maximum(maximum), m_step(step)
    {
    }

    bool Validate(std::wstring_view entry) override;

private:
    static std::optional<T> ParseNumber(std::wstring_view entry);

    T m_minimum;
    T m_maximum;
    T m_step;
};

using CValidatorNumericRange = TValidatorNumericRange<int64_t, 10>;
using CValidatorNumericRangeUnsigned = TValidatorNumericRange<uint64_t, 10>;
using CValidatorNumericRangeBase2 = TValidatorNumericRange<uint32_t, 2>;
using CValidatorNumericRangeBase16 = TValidatorNumericRange<uint32_t, 16>;

/// Accepts a floating-point number within bounds, give or take what showing a bound in few digits has lost.
class CValidatorNumericRange_double : public CValidatorBase {
public:
    /// `displayFormat` is for the bounds in the message; empty means "%g".
    CValidatorNumericRange_double(double minimum, double maximum, const ITextResource* texts,
                                  std::wstring_view displayFormat = {});

    bool Validate(std::wstring_view entry) override;

private:
    double m_minimum;
    double m_maximum;
    std::wstring m_displayFormat;
};
