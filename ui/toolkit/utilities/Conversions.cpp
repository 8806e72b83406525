#include "ui/toolkit/utilities/Conversions.h"

#include "platform/text/Strings.h"

#include <limits>

namespace {

template <class Integer>
Integer ParseTrimmed(std::wstring_view input)
{
    const std::wstring trimmed = text::Trim(input);
    if (trimmed.empty()) {
        text::ThrowParseFailure(text::ParseFailure::Empty);
    }
    const auto value = text::TryParseInteger<Integer>(trimmed);
    if (!value || trimmed.find_first_not_of(L"+-0123456789") != std::wstring::npos) {
        text::ThrowParseFailure(text::ParseFailure::Format);
    }
    return *value;
}

} // namespace

int64_t StringToInt64(std::wstring_view input)
{
    return ParseTrimmed<int64_t>(input);
}

uint64_t StringToUInt64(std::wstring_view input)
{
    return ParseTrimmed<uint64_t>(input);
}

uint32_t StringToULongNoCheck(std::wstring_view input)
{
    constexpr uint32_t kLargest = std::numeric_limits<uint32_t>::max();
    const text::ScannedInteger number = text::ScanInteger(input);
    return number.magnitude > kLargest ? kLargest : number.As<uint32_t>();
}
