/*
 * Fills the two hooks that the base description builder calls for a value type that none of its
 * own cases cover: one adds attributes and child elements, the other names the parameter type.
 * Both run inside the base's description of a parameter, so the common attributes are already in
 * the element.
 */
#include "dtm/DeviceModel/descriptions/FFParameterDescriptionBuilder.h"

#include "dtm/DeviceModel/descriptions/SharedUITags.h"
#include "dtm/DeviceModel/parameters/FFValueArray.h"
#include "platform/text/Hex.h"

namespace {

// The array's element parameter serves as a pattern: its kind and value type are written once, on
// the list, and hold for the whole array.
void AddElements(const CFFValueArray& array, const xml::Node& element)
{
    const xml::Node elements = CSharedUITags::ChildOf(element, L"FFValueArray");
    const CPrimitiveParameter& pattern = array.GetMemory().GetPrimitiveParameter(array.GetElementParameterId());
    elements.SetAttributes({{L"elementType", EParameterKindToString(pattern.GetKind())},
                            {L"valueType", EValueTypeToString(pattern.GetValueType())}});
    // Raw bytes go out as hex beside the display text, so a reader of the document need not parse
    // the text.
    for (std::size_t index = 0; index < array.GetElementCount(); ++index) {
        elements.AddElement(L"ArrayElement", {{L"index", index},
                                              {L"value", text::ToHex(array.GetElementBytes(index))},
                                              {L"description", array.GetValueStringAt(index)}});
    }
}

} // namespace

void CFFParameterDescriptionBuilder::AddCustomAttributes(const CPrimitiveParameter& parameter,
                                                         const xml::Node& element) const
{
    if (parameter.GetValueType() == ValueType::FFVisible) {
        AddStringLength(parameter, element);
    } else if (const auto* array = dynamic_cast<const CFFValueArray*>(&parameter)) {
        AddElements(*array, element);
    }
}

// FFValueArray does not arrive here from the base, which answers it with ValueArray before it asks
// this hook.
ParameterType CFFParameterDescriptionBuilder::GetCustomParameterType(const CPrimitiveParameter& parameter) const
{
    switch (parameter.GetValueType()) {
    case ValueType::FFVisible:
        return ParameterType::String;
    case ValueType::FFTimeValue:
    case ValueType::FFDateAndTime:
    case ValueType::FFDuration:
        return ParameterType::DateOrTime;
    default:
        return ParameterType::Other;
    }
}
