/*
 * Adds the child elements that describe choices, bits and ranges to a control's element, and turns
 * kinds and values into the text that the document carries. The adding methods go through one
 * find-or-create step for their container, so repeated calls on an element fill the same list.
 */
#include "dtm/DeviceModel/descriptions/SharedUITags.h"

#include "dtm/DeviceModel/parameters/EnumeratedParameter.h"
#include "dtm/foundation/text/EnumNames.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "dtm/foundation/xml/XMLUtilities.h"

namespace {

constexpr EnumName<ParameterKind> kKindNames[] = {
    {ParameterKind::Unspecified, L"EUnspecifiedParameterType"}, {ParameterKind::Primitive, L"EPrimitive"},
    {ParameterKind::ReferenceArray, L"EReferenceArray"},        {ParameterKind::ValueStruct, L"EValueStruct"},
    {ParameterKind::ReferenceStruct, L"EReferenceStruct"},      {ParameterKind::Image, L"EImageParameter"},
};

} // namespace

// Looks among the direct children only, so a container of the same name deeper down is not taken.
// Without the search, three calls of AddChoice would make three collections of one choice each.
xml::Node CSharedUITags::ChildOf(const xml::Node& element, std::wstring_view name)
{
    const xml::Node child = element.Select(L"./" + std::wstring(name));
    return child ? child : element.AddElement(name);
}

// A second call for the same element finds the Validator again and replaces its type and limits.
void CSharedUITags::AddValidator(const xml::Node& element, RangeKind kind, std::wstring_view minimum,
                                 std::wstring_view maximum)
{
    const wchar_t* const type = kind == RangeKind::FloatingPoint ? L"numericRange_double" : L"numericRange";
    ChildOf(element, L"Validator").SetAttributes({{L"type", type}, {L"min", minimum}, {L"max", maximum}});
}

void CSharedUITags::AddChoice(const xml::Node& element, std::wstring_view caption, const xml::Value& tag)
{
    ChildOf(element, L"ChoiceCollection").AddElement(L"Choice", {{L"caption", caption}, {L"tag", tag}});
}

void CSharedUITags::AddChoices(const xml::Node& element, const CEnumeratedParameter& parameter)
{
    // Choices keep the order of the entries, and each tag carries the entry's value, which need
    // not be its position.
    for (const CPossibleEnumValue& entry : parameter.GetEntries()) {
        AddChoice(element, GetLanguageText(entry.GetTextKey()), entry.GetValue());
    }
}

void CSharedUITags::AddBitEnumerator(const xml::Node& element, std::wstring_view label, std::uint32_t value,
                                     std::wstring_view tooltip, std::wstring_view status)
{
    ChildOf(element, L"BitEnumeratorList")
        .AddElement(L"BitEnumerator",
                    {{L"label", label}, {L"value", value}, {L"tooltip", tooltip}, {L"status", status}});
}

std::wstring EParameterKindToString(ParameterKind kind)
{
    return NameOf(kKindNames, kind, ParameterKind::Unspecified);
}

std::wstring InBraces(std::wstring_view key)
{
    return L"{" + std::wstring(key) + L"}";
}

std::wstring GetDocumentValue(const IDisplayable& parameter)
{
    // No text parameter takes U+FFFD, so a mended value cannot be written back.
    return ToDocumentText(parameter.GetEngineeringValue().c_str());
}
