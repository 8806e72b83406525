#include "ui/toolkit/validation/ValidatorFactory.h"

#include "ui/toolkit/utilities/Conversions.h"
#include "ui/toolkit/validation/Validators.h"

#include <limits>

namespace {

/// An absent or empty attribute keeps the default.
template <class T>
T ReadBound(const xml::Node& element, std::wstring_view name, T (*parse)(std::wstring_view), T fallback)
{
    const std::wstring bound = element.Attribute(name);
    return bound.empty() ? fallback : parse(bound);
}

template <class Validator, class T>
std::unique_ptr<IValidator> MakeInteger(const xml::Node& element, T (*parse)(std::wstring_view),
                                        const ITextResource* texts, T step = 0)
{
    return std::make_unique<Validator>(ReadBound(element, L"min", parse, std::numeric_limits<T>::min()),
                                       ReadBound(element, L"max", parse, std::numeric_limits<T>::max()), texts, step);
}

template <class Validator, class T>
std::unique_ptr<IValidator> MakeStepped(const xml::Node& element, T (*parse)(std::wstring_view),
                                        const ITextResource* texts)
{
    return MakeInteger<Validator>(element, parse, texts, ReadBound(element, L"step", parse, T{0}));
}

std::unique_ptr<IValidator> MakeDouble(const xml::Node& element, const ITextResource* texts)
{
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    return std::make_unique<CValidatorNumericRange_double>(ReadBound(element, L"min", StringToDouble, -kInfinity),
                                                           ReadBound(element, L"max", StringToDouble, kInfinity),
                                                           texts);
}

/// The bounds of a binary or hexadecimal entry name their own base.
uint32_t ParsePrefixed(std::wstring_view bound)
{
    return StringToULong(bound, text::kRadixFromPrefix);
}

} // namespace

std::unique_ptr<IValidator> CValidatorFactory::Create(const xml::Node& controlData, const ITextResource* texts,
                                                      ICustomValidatorFactory* customFactory)
{
    try {
        const xml::Node element = controlData.Select(L"./Validator");
        if (!element) {
            return nullptr;
        }
        const std::wstring type = element.Attribute(L"type");
        const bool wholeNumber = type == L"numericRange";
        if (type == L"numericRange_bin" || (wholeNumber && controlData.Attribute(L"editFormat") == L"%b")) {
            return MakeInteger<CValidatorNumericRangeBase2>(element, ParsePrefixed, texts);
        }
        if (wholeNumber && controlData.Attribute(L"valueType").starts_with(L"EUInt")) {
            return MakeStepped<CValidatorNumericRangeUnsigned>(element, StringToUInt64, texts);
        }
        if (wholeNumber) {
            return MakeStepped<CValidatorNumericRange>(element, StringToInt64, texts);
        }
        if (type == L"numericRange_double") {
            return MakeDouble(element, texts);
        }
        if (type == L"numericRange_Hexa" || type == L"numericRange_hex") {
            return MakeInteger<CValidatorNumericRangeBase16>(element, ParsePrefixed, texts);
        }
        return customFactory ? customFactory->Create(controlData, texts) : nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}
