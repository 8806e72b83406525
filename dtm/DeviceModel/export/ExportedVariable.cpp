#include "dtm/DeviceModel/export/ExportedVariable.h"

#include "dtm/DeviceModel/common/CommonServices.h"
#include "dtm/DeviceModel/descriptions/ParameterDescriptionBuilder.h"
#include "dtm/DeviceModel/descriptions/SharedUITags.h"
#include "dtm/DeviceModel/memory/IVirtualMemory.h"
#include "dtm/DeviceModel/parameters/EnumeratedParameter.h"
#include "dtm/DeviceModel/parameters/NumericParameter.h"
#include "dtm/foundation/errors/BaseException.h"
#include "dtm/foundation/text/Conversions.h"
#include "dtm/foundation/text/FdtEnumerations.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "dtm/foundation/xml/XMLUtilities.h"

#include <optional>

namespace {

/// Where the value of one family of types stands below fdt:Variant.
struct ValueElement {
    std::wstring_view element;
    /// For a value with entries, the element that holds the current one.
    std::wstring_view current;
    std::wstring_view attribute;
    const wchar_t* readFailure;
};

constexpr ValueElement kNumber{L"fdt:NumberData", {}, L"number", L"Error setting numeric parameter"};
constexpr ValueElement kString{L"fdt:StringData", {}, L"string", L"Error setting string parameter"};
constexpr ValueElement kTime{L"fdt:TimeData", {}, L"time", L"Error setting date parameter"};
constexpr ValueElement kEnumerator{L"fdt:EnumeratorVariable", L"fdt:Variable", L"index",
                                   L"Error setting enum parameter"};
constexpr ValueElement kBits{L"fdt:BitEnumeratorVariable", L"fdt:BitVariable", L"index",
                             L"Error setting bit enum parameter"};

struct ExportedType {
    DataType dataType;
    const ValueElement* value;
};

std::optional<ExportedType> ExportedTypeOf(ValueType type)
{
    switch (type) {
    case ValueType::Float:
        return ExportedType{DataType::Float, &kNumber};
    case ValueType::Double:
        return ExportedType{DataType::Double, &kNumber};
    case ValueType::Enum8:
        return ExportedType{DataType::Enumerator, &kEnumerator};
    case ValueType::BitEnum8:
    case ValueType::BitEnum16:
    case ValueType::BitEnum32:
        return ExportedType{DataType::BitEnumerator, &kBits};
    case ValueType::PackedAscii:
        return ExportedType{DataType::PackedAscii, &kString};
    case ValueType::Ascii:
        return ExportedType{DataType::Ascii, &kString};
    case ValueType::Date:
        return ExportedType{DataType::Date, &kTime};
    default:
        return IsEditableNumberType(type) ? std::optional(ExportedType{DataType::Int, &kNumber}) : std::nullopt;
    }
}

void AddEntry(const xml::Node& parent, std::uint32_t index, std::wstring_view name)
{
    parent.AddElement(L"fdt:EnumeratorEntry", {{L"index", index}, {L"name", name}});
}

void WriteEntries(const xml::Node& value, std::wstring_view current, const CEnumeratedParameter& parameter)
{
    AddEntry(value.AddElement(current), parameter.GetValue(), parameter.GetTextForValue(parameter.GetValue()));
    const xml::Node entries = value.AddElement(L"fdt:EnumeratorEntries");
    for (const CPossibleEnumValue& entry : parameter.GetEntries()) {
        AddEntry(entries, entry.GetValue(), parameter.GetTextForValue(entry.GetValue()));
    }
}

void WriteNumberData(const xml::Node& variable, const xml::Node& value, const CNumericParameter& number)
{
    std::wstring ignored;
    const bool valid = number.CheckValue(ignored);
    value.SetAttribute(kNumber.attribute, valid ? number.GetValueText() : L"0");
    if (!valid) {
        variable.SetAttribute(L"statusFlag", ValidityToString(Validity::Invalid));
    }

    for (const CNumericRange& limits : number.GetRanges()) {
        if (limits != CNumericRange()) {
            const xml::Node range = CSharedUITags::ChildOf(variable, L"fdt:Ranges").AddElement(L"fdt:Range");
            range.AddElement(L"fdt:LowerRange")
                .AddElement(kNumber.element, {{kNumber.attribute, number.GetMinimumText(limits)}});
            range.AddElement(L"fdt:UpperRange")
                .AddElement(kNumber.element, {{kNumber.attribute, number.GetMaximumText(limits)}});
        }
    }
}

bool ReadVariableValue(const xml::Node& variable, CPrimitiveParameter& parameter, IDeviceModelLogger& logger,
                       std::wstring& reason)
{
    const std::optional<ExportedType> type = ExportedTypeOf(parameter.GetValueType());
    if (!type) {
        return false;
    }
    const ValueElement& value = *type->value;
    std::wstring path = JoinXPath(L".//fdt:Value/fdt:Variant", value.element);
    if (!value.current.empty()) {
        path = JoinXPath(JoinXPath(path, value.current), L"fdt:EnumeratorEntry");
    }

    const std::wstring text = CXMLUtilities::GetAttributeValue(variable, path, value.attribute, &value != &kNumber);
    const bool accepted = parameter.SetFromEngineeringValue(text, reason);
    if (!accepted) {
        logger.Log(ModelLogLevel::Error, value.readFailure, reason);
    }
    return accepted;
}

bool TryReadVariable(const xml::Node& variable, IVirtualMemory& set, const EditRoad& edit, ICommonServices& services,
                     std::wstring& reason)
{
    const xml::Node writeAccess = variable.Select(L"./fdt:StatusInformation/@writeAccess");
    if (writeAccess && !CConversions::to_bool(writeAccess.GetValue())) {
        return true;
    }
    const std::wstring name = CXMLUtilities::GetAttributeValue(variable, {}, L"name", kMustExist);
    if (!services.GetLookup().HasName(name)) {
        reason = GetLanguageText(L"EXPORT_SERVICE_UNKNOWN_PARAM") + L" " + name;
        return false;
    }
    const ParameterId id = services.GetLookup().GetIDForName(name);
    // The set gives the parameter to read; the road hands it over to be entered.
    const CPrimitiveParameter& known = set.GetPrimitiveParameter(id);
    if (!writeAccess && !known.IsWritable()) {
        return false;
    }
    reason = edit(id, [&](CPrimitiveParameter* parameter) {
        std::wstring objection;
        if (parameter && ReadVariableValue(variable, *parameter, services.GetLogger(), objection)) {
            return std::wstring();
        }
        // The road takes back only what is refused with a reason.
        return objection.empty() ? GetLanguageText(L"EXPORT_SERVICE_ERROR_SETTING_PARAM_UNKNOWN_REASON") : objection;
    });
    return reason.empty();
}

} // namespace

void WriteExportedVariable(const xml::Node& variables, const CParameterBase* parameter)
{
    const auto* const primitive = dynamic_cast<const CPrimitiveParameter*>(parameter);
    const std::optional<ExportedType> type = primitive ? ExportedTypeOf(primitive->GetValueType()) : std::nullopt;
    if (!type) {
        return;
    }

    const xml::Node variable = variables.AddElement(L"fdt:DtmVariable", {{L"name", primitive->GetName()}});
    const xml::Node variant =
        variable.AddElement(L"fdt:Value").AddElement(L"fdt:Variant", {{L"dataType", DataTypeToString(type->dataType)}});
    if (primitive->GetValueSize() > 0) {
        variant.SetAttribute(L"byteLength", primitive->GetValueSize());
    }
    if (const std::wstring unit = primitive->GetUnit(); !unit.empty()) {
        AddEntry(variable.AddElement(L"fdt:Unit").AddElement(kEnumerator.element).AddElement(kEnumerator.current), 1,
                 unit);
    }

    const xml::Node value = variant.AddElement(type->value->element);
    if (const auto* const number = dynamic_cast<const CNumericParameter*>(primitive)) {
        WriteNumberData(variable, value, *number);
    } else if (const auto* const enumerated = dynamic_cast<const CEnumeratedParameter*>(primitive)) {
        WriteEntries(value, type->value->current, *enumerated);
    } else {
        value.SetAttribute(type->value->attribute, GetDocumentValue(*primitive));
    }
    AddEntry(variable.AddElement(L"fdt:StatusInformation", {{L"readAccess", true}, {L"writeAccess", false}}), 0, {});
}

void ReadExportedVariable(const xml::Node& variable, IVirtualMemory& set, const EditRoad& edit,
                          ICommonServices& services)
{
    std::wstring reason;
    try {
        if (TryReadVariable(variable, set, edit, services, reason)) {
            return;
        }
    } catch (const CBaseException& failure) {
        reason = GetLanguageText(L"EXPORT_SERVICE_ERROR_SETTING_PARAM") + L" " + failure.GetDetails();
    } catch (...) {
        reason = GetLanguageText(L"EXPORT_SERVICE_ERROR_SETTING_PARAM_UNKNOWN_REASON");
    }
    throw CBaseException(L"CExportServiceBase::ReadExportedVariable", reason);
}
