/*
 * Builds the ControlData XML of one parameter from a template of defaults, while it holds the lock
 * of the parameter's set. The common attributes come first, then the part that depends on the
 * value type, then the state: availability and failed checks. Later steps overwrite attributes
 * that earlier ones wrote, so their order decides the result. A derived builder adds the value
 * types that the chain of cases here leaves over. The state can also be evaluated alone, without
 * any XML.
 */
#include "dtm/DeviceModel/descriptions/ParameterDescriptionBuilder.h"

#include "dtm/DeviceModel/descriptions/SharedUITags.h"
#include "dtm/DeviceModel/parameters/BitEnumParameter.h"
#include "dtm/DeviceModel/parameters/EnumParameter.h"
#include "dtm/DeviceModel/parameters/NumericParameter.h"
#include "dtm/DeviceModel/parameters/StringParameter.h"
#include "dtm/DeviceModel/parameters/references/HARTIndexArray.h"
#include "dtm/DeviceModel/parameters/references/ImageParameter.h"
#include "dtm/DeviceModel/parameters/references/IndexParameter.h"
#include "dtm/DeviceModel/startup/ModulePaths.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/text/EnumNames.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "dtm/foundation/xml/XMLLoader.h"
#include "platform/text/Format.h"
#include "platform/thread/Locks.h"

namespace {

// What no step sets keeps the value given here. A structured parameter, for instance, gets no tag,
// name or value of its own, and enabled stays 1 unless some step refuses it.
constexpr std::wstring_view kTemplate =
    L"<ControlData tag='' name='' label='' value='' unit='' dynamic='0' available='1' enabled='1' modified='0'/>";

constexpr EnumName<ParameterHandling> kHandlingNames[] = {
    {ParameterHandling::Read, L"ParameterHandlingRead"},
    {ParameterHandling::Write, L"ParameterHandlingWrite"},
    {ParameterHandling::ReadWrite, L"ParameterHandlingBoth"},
    {ParameterHandling::None, L"ParameterHandlingNone"},
};

constexpr EnumName<EntryStatus> kStatusNames[] = {
    {EntryStatus::Ok, L"ok"},
    {EntryStatus::Warning, L"warning"},
    {EntryStatus::Error, L"error"},
    {EntryStatus::Normal, L"normal"},
    {EntryStatus::MaintenanceRequired, L"maintenance_required"},
    {EntryStatus::OutOfSpecification, L"out_of_specification"},
    {EntryStatus::FunctionCheck, L"function_check"},
    {EntryStatus::Failure, L"failure"},
};

// Relies on the order of the enumerators: whatever stands from Date to CustomDate in ValueType
// counts as a date or time, including a type that is inserted between them later.
bool IsDateOrTimeType(ValueType type)
{
    return type >= ValueType::Date && type <= ValueType::CustomDate;
}

void AddRangeAndFormat(const CNumericParameter& number, const xml::Node& element)
{
    element.SetAttributes({{L"min", number.GetMinimumText()}, {L"max", number.GetMaximumText()}});
    const CNumericOptions& options = number.GetOptions();
    // The edit format wins over the display format, which stands in when the first is empty. With
    // both empty the attribute is left out.
    if (const std::wstring& format = options.editFormat->empty() ? *options.format : *options.editFormat;
        !format.empty()) {
        element.SetAttribute(L"editFormat", format);
    }
}

void AddIndexChoices(const CIndexParameter& index, const IVirtualMemory& memory, const xml::Node& element)
{
    // An id that is not found, or that names something other than a HART index array, yields no
    // choices; the selected index is written all the same.
    if (const auto* array = dynamic_cast<const CHARTIndexArray*>(memory.FindParameter(index.GetIndexArrayId()))) {
        for (const ArrayElement& choice : array->GetArrayElements()) {
            CSharedUITags::AddChoice(element, GetLanguageText(choice.textKey), choice.index);
        }
    }
    // This is the parameter's value, in the same numbering as the tags of the choices, and not a
    // position in the list. With choices of index 3 and 7, the value 7 gives 7 and not 1.
    element.SetAttribute(L"selectedIndex", index.GetValue());
}

void AddBits(const CBitEnumParameter& bits, const xml::Node& element)
{
    for (const CPossibleEnumValue& listed : bits.GetEntries()) {
        // The entry is looked up again by its value, so entries that share a value are all
        // described by the one that FindEntry picks.
        const CPossibleEnumValue& entry = *bits.FindEntry(listed.GetValue());
        const std::wstring tooltip = entry.GetHelpKey().empty() ? std::wstring() : GetLanguageText(entry.GetHelpKey());
        CSharedUITags::AddBitEnumerator(element, GetLanguageText(entry.GetTextKey()), entry.GetValue(), tooltip,
                                        NameOf(kStatusNames, entry.GetStatus(), EntryStatus::Ok));
    }
}

std::wstring FormatDate(std::chrono::year_month_day date)
{
    // Year first and padded with zeros, whatever the user's language: 5 March 2024 gives
    // 2024-03-05.
    return text::Format(L"%04d-%02d-%02d", int{date.year()}, unsigned{date.month()}, unsigned{date.day()});
}

} // namespace

// Both integer ranges rely on the order of the enumerators. AddValueTypePart casts a parameter of
// any type accepted here to CNumericParameter by reference, so a type may be added only if its
// parameters are of that class; otherwise the cast throws.
bool IsEditableNumberType(ValueType type)
{
    return (type >= ValueType::UInt8 && type <= ValueType::UInt32) ||
           (type >= ValueType::Int8 && type <= ValueType::Int32) || IsFloatingPointType(type);
}

std::wstring CParameterDescriptionBuilder::GetParameterDescription(ParameterId id, bool enabled) const
{
    const CLocation location = L"CParameterDescriptionBuilder::GetParameterDescription";
    // Replaced only after Describe has finished. No set, an unknown id or an exception on the way
    // therefore leaves the empty element, never one that is half filled.
    std::wstring description = kEmptyControlData;
    const auto describe = [&] {
        if (CParameterBase* const parameter = m_memory ? m_memory->GetParameter(id) : nullptr) {
            const xml::Document document = LoadXml(kTemplate);
            // One hold covers the value, its checks and its age, so that they belong together.
            // EvaluateParameterState takes the lock again within this hold, so it must be one that
            // its owner can enter twice.
            const CAutoLock lock(m_memory->GetLock());
            Describe(*parameter, enabled, document.Root());
            description = document.Xml();
        }
    };
    StoreAndLog(location, describe, location.Text());
    return description;
}

std::wstring CParameterDescriptionBuilder::GetParameterDescription(ParameterId id, ParameterType& type) const
{
    // The type is set before the description is built and does not depend on it: it is told even
    // when the description comes back empty.
    type = GetParameterType(m_memory ? m_memory->FindParameter(id) : nullptr);
    return GetParameterDescription(id, true);
}

ParameterType CParameterDescriptionBuilder::GetParameterType(const CParameterBase* parameter) const
{
    // A null parameter passes through the cast as null and ends as Other. The comparison of kinds
    // below relies on ReferenceStruct standing after the other structured kinds.
    const auto* const primitive = dynamic_cast<const CPrimitiveParameter*>(parameter);
    if (!primitive) {
        const bool structured = parameter && parameter->GetKind() <= ParameterKind::ReferenceStruct;
        return structured ? ParameterType::Structured : ParameterType::Other;
    }

    const ValueType type = primitive->GetValueType();
    if (IsEditableNumberType(type)) {
        return ParameterType::Numeric;
    }
    if (IsStringType(type)) {
        return ParameterType::String;
    }
    if (IsEnumType(type) || IsIndexType(type)) {
        return ParameterType::Enumeration;
    }
    if (IsBitEnumType(type)) {
        return ParameterType::BitEnumeration;
    }
    if (IsDateOrTimeType(type)) {
        return ParameterType::DateOrTime;
    }
    // The derived class is asked last, so it cannot change the type of anything that a test above
    // has accepted.
    return type == ValueType::FFValueArray ? ParameterType::ValueArray : GetCustomParameterType(*primitive);
}

void CParameterDescriptionBuilder::Describe(CParameterBase& parameter, bool enabled, const xml::Node& element) const
{
    auto* const primitive = dynamic_cast<CPrimitiveParameter*>(&parameter);
    if (primitive) {
        AddPrimitiveAttributes(*primitive, element);
        AddValueTypePart(*primitive, element);
    } else if (const auto* image = dynamic_cast<const CImageParameter*>(&parameter)) {
        element.SetAttributes(
            {{L"tag", image->GetId()}, {L"imagePath", MakeAbsolutePath(GetLanguageText(image->GetImagePath()))}});
    }

    // The flag can only take away. A parameter that AddPrimitiveAttributes has disabled, because
    // it is read-only or the entry rule refuses it, stays disabled when the caller passes true.
    if (!enabled) {
        element.SetAttribute(L"enabled", false);
    }
    const ParameterState state = EvaluateParameterState(&parameter);
    element.SetAttribute(L"available", state.available);
    // Replaces the message that AddPrimitiveAttributes may have written from the validator. For a
    // number this one comes from CheckValue instead.
    if (state.semanticError) {
        element.SetAttribute(L"semanticError", *state.semanticError);
    }
    // Must come after the steps that write the value: AddPrimitiveAttributes does so for every
    // primitive, and AddValueTypePart once more for a date. What a write-only parameter holds in
    // the set is not shown.
    if (primitive && primitive->GetHandling() == ParameterHandling::Write) {
        element.SetAttribute(L"value", L"");
    }
}

// Needs a set and its lock, both of which GetParameterDescription has seen to.
void CParameterDescriptionBuilder::AddPrimitiveAttributes(CPrimitiveParameter& parameter,
                                                          const xml::Node& element) const
{
    element.SetAttributes({{L"tag", parameter.GetId()},
                           {L"parameterID", parameter.GetId()},
                           {L"name", parameter.GetName()},
                           {L"label", GetLanguageText(parameter.GetLabel())},
                           {L"value", GetDocumentValue(parameter)},
                           {L"unit", parameter.GetUnit()}});
    if (!parameter.GetHelp().empty()) {
        element.SetAttribute(L"tooltip", GetLanguageText(parameter.GetHelp()));
    }
    element.SetAttribute(L"modified", m_memory->IsValueModified(parameter.GetId()));
    if (parameter.IsRefreshing() && m_memory->IsOnline()) {
        element.SetAttribute(L"refreshing", true);
    }
    // A validator that fails without a message leaves no mark here.
    if (std::wstring message; !parameter.RunValidator(message) && !message.empty()) {
        element.SetAttribute(L"semanticError", message);
    }
    element.SetAttribute(L"handling", NameOf(kHandlingNames, parameter.GetHandling(), ParameterHandling::None));
    // A value that can only be read is shown so wherever it is, even where the user's configuration takes it; and
    // what the DTM refuses is never offered.
    if (parameter.GetHandling() == ParameterHandling::Read || (m_takesEntry && !m_takesEntry(parameter))) {
        element.SetAttribute(L"enabled", false);
    }
    element.SetAttributes(
        {{L"visible", parameter.IsVisible()}, {L"valueType", EValueTypeToString(parameter.GetValueType())}});
}

void CParameterDescriptionBuilder::AddValueTypePart(const CPrimitiveParameter& parameter,
                                                    const xml::Node& element) const
{
    const ValueType type = parameter.GetValueType();
    // The order matters: numbers are told by type, enumerations, indexes and bits by class, and
    // the rest by type again. Where type and class disagree, the casts to a reference throw and
    // the description ends empty.
    if (IsEditableNumberType(type)) {
        AddRangeAndFormat(dynamic_cast<const CNumericParameter&>(parameter), element);
    } else if (const auto* enumeration = dynamic_cast<const CEnumParameter*>(&parameter)) {
        CSharedUITags::AddChoices(element, *enumeration);
        element.SetAttribute(L"selectedIndex", enumeration->GetIndexOfValue());
    } else if (const auto* index = dynamic_cast<const CIndexParameter*>(&parameter)) {
        AddIndexChoices(*index, *m_memory, element);
    } else if (const auto* bits = dynamic_cast<const CBitEnumParameter*>(&parameter)) {
        AddBits(*bits, element);
    } else if (IsStringType(type)) {
        AddStringLength(parameter, element);
    } else if (type == ValueType::Date) {
        // Overwrites the display text that AddPrimitiveAttributes wrote with the fixed form.
        element.SetAttribute(L"value", FormatDate(parameter.GetValueWrapper().GetDate()));
    } else if (!IsDateOrTimeType(type)) {
        AddCustomAttributes(parameter, element);
    }
}

void CParameterDescriptionBuilder::AddStringLength(const CPrimitiveParameter& parameter, const xml::Node& element)
{
    // An octet string takes two characters for each unit of its length: a maximum of 16 gives 32,
    // where another string gives 16.
    const std::size_t charactersEach = parameter.GetValueType() == ValueType::OctetString ? 2 : 1;
    element.SetAttribute(L"stringLength",
                         dynamic_cast<const CStringParameter&>(parameter).GetMaximumLength() * charactersEach);
}

ParameterState CParameterDescriptionBuilder::EvaluateParameterState(CParameterBase* parameter) const
{
    ParameterState state;
    // Without a parameter or a set the defaults stand: available, not modified, no error.
    if (!parameter || !m_memory) {
        return state;
    }
    const CAutoLock lock(m_memory->GetLock());
    const bool online = m_memory->IsOnline();
    // The age of what the set's owner learnt of the device, and not of the parameter's last change: a value that only
    // goes back in the set, as an entry that is discarded, is no newer for it.
    state.available =
        !online || CParameterBase::Now() - m_memory->GetDeviceValueTime(parameter->GetId()) <= m_maxValueAge;

    auto* const primitive = dynamic_cast<CPrimitiveParameter*>(parameter);
    // A structured or hidden parameter is judged by its age alone; it is neither checked nor
    // reported as modified.
    if (!primitive || !primitive->IsVisible()) {
        return state;
    }
    // A write-only parameter has no value to be read, so neither age nor validity may make it
    // unavailable.
    if (primitive->GetHandling() == ParameterHandling::Write) {
        state.available = true;
    } else if (online && !primitive->IsValueValid()) {
        state.available = false;
    }

    std::wstring message;
    auto* const number = dynamic_cast<CNumericParameter*>(primitive);
    if (!(number ? number->CheckValue(message) : primitive->RunValidator(message))) {
        // Set on any failed check, even with an empty message: that it is present tells of the
        // failure, not its text.
        state.semanticError = std::move(message);
    }
    state.modified = m_memory->IsValueModified(primitive->GetId());
    return state;
}
