#include "ui/shell/control/TextProvider.h"

#include "platform/com/Bstr.h"
#include "platform/text/Numbers.h"

namespace {

/// What the DTM puts before a key for which it has no text.
constexpr wchar_t kMissingMark[] = L"##";

struct BuiltInText {
    unsigned number;
    const wchar_t* text;
};

constexpr BuiltInText kBuiltInTexts[] = {
    {0, L"Connected"},
    {1, L"Disconnected"},
    {3, L"ValidModified"},
    {4, L"InvalidModified"},
    {5, L"AllDataLoaded"},
    {6, L"Default"},
    {7, L"Communication with device is in progress"},
    {8, L"Data set"},
    {9, L"Data set locked"},
    {10, L"Device"},
    {11, L"Device locked"},
    {13, L"Failure"},
    {14, L"Functional check"},
    {15, L"Off specification"},
    {16, L"Maintenance required"},
    {17, L"OK"},
    {18, L"Diagnosis deactivated"},
    {19, L"Unknown validation error"},
    {20, L"Numeric value must be within {min} and {max}"},
    {21, L"String length must be within {min} and {max}"},
    {22, L"Input is not a valid whole number"},
    {23, L"Input is not a valid floating number"},
    {24, L"Input value must be divisible by {step}"},
    {25, L"Data modified in device"},
    {26, L"Direct mode"},
    {27, L"This button is currently disabled!"},
    {28, L"Value is not available!"},
    {29, L"This value is read from device periodically!"},
    {30, L"This value is modified!"},
    {31, L"Collapse"},
    {32, L"Expand"},
    {33, L"Device/Data set"},
    {34, L"Device/Data set locked"},
    {35, L"Invalid modified"},
    {36, L"Data set value"},
    {37, L"Insecure value"},
    {38, L"Cyclic refresh"},
    {39, L"Modified"},
    {40, L"Instance data set not equal device data set"},
    {41, L"Connecting"},
    {42, L"Disconnecting"},
    {43, L"Stand by"},
    {44, L"Disturbed"},
    {45, L"Observer"},
    {46, L"Operator"},
    {47, L"Maintenance personnel"},
    {48, L"Planning Engineer"},
    {49, L"Administrator"},
    {50, L"OEM Service"},
};

std::wstring KeyOf(unsigned number)
{
    return L"UI_TEXT_" + text::ToString(number);
}

} // namespace

std::optional<std::wstring> CTextProvider::LookupText(std::wstring_view key) const
{
    const com::Bstr question(key);
    com::Bstr answer;
    HRESULT result = E_NOINTERFACE;
    if (m_servicesEx) {
        result = m_servicesEx->TranslateText(question.Get(), answer.Put());
    } else if (m_baseServices) {
        result = m_baseServices->TranslateText(question.Get(), answer.Put());
    }
    if (FAILED(result) || answer.View() == kMissingMark + std::wstring(key)) {
        return std::nullopt;
    }
    return std::wstring(answer.View().starts_with(kMissingMark) ? key : answer.View());
}

std::wstring CTextProvider::GetText(std::wstring_view key) const
{
    return LookupText(key).value_or(std::wstring(key));
}

std::wstring CTextProvider::GetText(unsigned number) const
{
    // A DTM can be told to leave out its mark, and then answers a key without a text with that very key.
    const std::wstring text = GetText(KeyOf(number));
    return text != KeyOf(number) ? text : GetBuiltInText(number);
}

std::wstring CTextProvider::GetBuiltInText(unsigned number)
{
    const auto found = std::ranges::find(kBuiltInTexts, number, &BuiltInText::number);
    return found == std::end(kBuiltInTexts) ? kMissingMark + KeyOf(number) : found->text;
}
