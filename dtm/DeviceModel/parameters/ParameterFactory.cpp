#include "dtm/DeviceModel/parameters/ParameterFactory.h"

#include "dtm/DeviceModel/common/CommonServices.h"
#include "dtm/DeviceModel/parameters/FloatingPointParameter.h"
#include "dtm/DeviceModel/parameters/IntegerParameter.h"

namespace {

template <class Parameter>
Parameter* Register(std::unique_ptr<Parameter> parameter)
{
    Parameter* const registered = parameter.get();
    registered->GetMemory().AddParameter(std::move(parameter), registered->GetId());
    return registered;
}

/// Registers the member of the family that has the type, if that is one of those listed.
template <class Family, ValueType First, ValueType... Others>
Family* CreateMember(ValueType type, std::wstring_view name, IVirtualMemory& memory, ParameterId id)
{
    if (type == First) {
        return Register<Family>(std::make_unique<CTypedParameter<Family, First>>(name, memory, id));
    }
    if constexpr (sizeof...(Others) > 0) {
        return CreateMember<Family, Others...>(type, name, memory, id);
    } else {
        return nullptr;
    }
}

CNumericParameter* CreateNumber(ValueType type, std::wstring_view name, IVirtualMemory& memory, ParameterId id)
{
    using enum ValueType;
    if (IsFloatingPointType(type)) {
        return CreateMember<CFloatingPointParameter, Float, Double>(type, name, memory, id);
    }
    CNumericParameter* integer =
        CreateMember<CIntegerParameter, UInt8, UInt16, UInt24, UInt32, Int8, Int16, Int24, Int32>(type, name, memory,
                                                                                                  id);
    if (integer) {
        integer->SetFormat(IsSignedType(type) ? L"%d" : L"%u");
    }
    return integer;
}

CStringParameter* CreateString(ValueType type, std::wstring_view name, IVirtualMemory& memory, ParameterId id,
                               std::size_t length)
{
    switch (type) {
    case ValueType::PackedAscii:
        return Register(std::make_unique<CStringPackedAsciiParameter>(name, memory, id, length));
    case ValueType::Ascii:
        return Register(std::make_unique<CStringAsciiParameter>(name, memory, id, length));
    case ValueType::BitString:
        return Register(std::make_unique<CStringBitStringParameter>(name, memory, id, length));
    case ValueType::OctetString:
        return Register(std::make_unique<COctetStringParameter>(name, memory, id, length));
    default:
        return nullptr;
    }
}

} // namespace

CEnumParameter* CParameterFactory::CreateEnumParameter(ParameterId id, std::wstring_view name, ValueType type)
{
    using enum ValueType;
    auto* parameter = CreateMember<CEnumParameter, Enum8, Enum16, Enum24, Enum32>(type, name, m_memory, id);
    AddName(parameter);
    return parameter;
}

CBitEnumParameter* CParameterFactory::CreateBitEnumParameter(ParameterId id, std::wstring_view name, ValueType type)
{
    using enum ValueType;
    auto* parameter =
        CreateMember<CBitEnumParameter, BitEnum8, BitEnum16, BitEnum24, BitEnum32>(type, name, m_memory, id);
    AddName(parameter);
    return parameter;
}

CStringParameter* CParameterFactory::CreateStringParameter(ParameterId id, std::wstring_view name, ValueType type,
                                                           std::size_t maximumLength)
{
    CStringParameter* parameter = CreateString(type, name, m_memory, id, maximumLength);
    if (parameter) {
        parameter->Initialize();
    }
    AddName(parameter);
    return parameter;
}

CNumericParameter* CParameterFactory::CreateNumericParameter(ParameterId id, std::wstring_view name, ValueType type)
{
    CNumericParameter* parameter = CreateNumber(type, name, m_memory, id);
    if (!name.empty()) {
        AddName(parameter);
    }
    return parameter;
}

CNumericParameter* CParameterFactory::CreateNumericParameter(ParameterId id, std::wstring_view name, ValueType type,
                                                             double minimum, double maximum, double scale)
{
    CNumericParameter* parameter = CreateNumericParameter(id, name, type);
    if (parameter) {
        parameter->AddRange(minimum, maximum);
        parameter->SetScale(scale);
    }
    return parameter;
}

CNumericParameter* CParameterFactory::CreateNumericParameterWithRange(ParameterId id, std::wstring_view name,
                                                                      ValueType type, double minimum, double maximum,
                                                                      double scale, double defaultValue)
{
    CNumericParameter* parameter = CreateNumericParameter(id, name, type, minimum, maximum, scale);
    if (parameter) {
        parameter->SetDefaultValue(defaultValue);
        parameter->Initialize();
    }
    return parameter;
}

CFFValueArray* CParameterFactory::CreateValueArrayParameter(ParameterId id, std::wstring_view name,
                                                            ParameterId elementId, std::size_t elementCount)
{
    return Register(std::make_unique<CFFValueArray>(name, elementId, elementCount, m_memory, id));
}

void CParameterFactory::AddName(const CParameterBase* parameter)
{
    if (parameter && m_services) {
        m_services->GetLookup().AddName(parameter->GetId(), parameter->GetName());
    }
}
