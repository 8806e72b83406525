#include "ui/toolkit/descriptors/ParameterDescriptor.h"

#include "platform/text/Strings.h"
#include "ui/toolkit/utilities/SatelliteCalls.h"
#include "ui/toolkit/utilities/XmlAccess.h"

#include <stdexcept>

namespace {

constexpr bool CanBeShown(ValueType type)
{
    const bool wideInteger =
        (IsUnsignedType(type) && type > ValueType::UInt32) || (IsSignedType(type) && type > ValueType::Int32);
    return !wideInteger && type != ValueType::OctetString && type != ValueType::CustomDate;
}

xml::Node FindControlData(std::wstring_view description)
{
    const xml::Document document = LoadXmlFromString(description);
    return document ? document.Select(L"//ControlData") : nullptr;
}

} // namespace

CParameterDescriptor::CParameterDescriptor(uint32_t parameterId, com::Ptr<IParameterAccess> access)
    : m_access(std::move(access)), m_parameterId(parameterId)
{
}

void CParameterDescriptor::Load(ViewType viewType, std::wstring_view description)
{
    if (description.empty()) {
        Refresh(viewType);
    } else {
        ParseDescription(description);
    }
}

void CParameterDescriptor::Refresh(ViewType viewType)
{
    ParseDescription(GetParameterDescription(m_access, viewType, m_parameterId).controlData);
}

void CParameterDescriptor::ParseDescription(std::wstring_view description)
{
    if (const xml::Node controlData = FindControlData(description)) {
        ReadCommonAttributes(controlData);
        m_valueType = ReadValueType(controlData);
        ReadOwnAttributes(controlData);
    }
}

void CParameterDescriptor::ReadCommonAttributes(const xml::Node& controlData)
{
    m_label = controlData.Attribute(L"label");
    m_unit = controlData.Attribute(L"unit");
    m_name = controlData.Attribute(L"name");
    m_value = controlData.Attribute(L"value");
    m_tooltip = controlData.Attribute(L"tooltip");
    m_modified = controlData.Attribute(L"modified") == L"1";
    m_available = controlData.Attribute(L"available") != L"0";
}

ValueType CParameterDescriptor::ReadValueType(const xml::Node& controlData)
{
    try {
        return StringToEValueType(controlData.Attribute(L"valueType"));
    } catch (const std::exception&) {
        return ValueType::Unknown;
    }
}

ValueType CParameterDescriptor::ValueTypeOf(std::wstring_view description)
{
    const xml::Node controlData = FindControlData(description);
    return controlData ? ReadValueType(controlData) : ValueType::Unknown;
}

ValueType CParameterDescriptor::StringToEValueType(std::wstring_view name)
{
    for (const ValueTypeName& row : kValueTypeNames) {
        if (CanBeShown(row.type) && text::EqualsIgnoreCase(row.name, name)) {
            return row.type;
        }
    }
    if (text::EqualsIgnoreCase(EValueTypeToString(ValueType::Unknown), name)) {
        return ValueType::Unknown;
    }
    throw std::invalid_argument("Can't convert the passed string to EValueType");
}
