#pragma once

#include "ui/widgets/ITranslator.h"

/// The numbered texts that the toolkit shows.
namespace UIText {
constexpr unsigned kOutOfRange = 20;
constexpr unsigned kNotAWholeNumber = 22;
constexpr unsigned kNotAFloatingNumber = 23;
constexpr unsigned kNotDivisible = 24;
constexpr unsigned kNotAvailable = 28;
constexpr unsigned kReadPeriodically = 29;
constexpr unsigned kModified = 30;
constexpr unsigned kInvalid = 35;
constexpr unsigned kDataSetValue = 36;
} // namespace UIText

/// Gives the texts of a user interface in the DTM's current language.
class ITextResource : public ITranslator {
public:
    virtual ~ITextResource() = default;

    using ITranslator::GetText;
    virtual std::wstring GetText(unsigned number) const = 0;
};
