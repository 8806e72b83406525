#pragma once

#include "dtm/DeviceModel/parameters/BitEnumParameter.h"
#include "dtm/DeviceModel/parameters/EnumParameter.h"
#include "dtm/DeviceModel/parameters/FFValueArray.h"
#include "dtm/DeviceModel/parameters/NumericParameter.h"
#include "dtm/DeviceModel/parameters/StringParameter.h"

class ICommonServices;

/// Creates parameters in a set, which owns them. The order of creation is the order of their values in the set's
/// images, and so in a stored project. A value type of another family gives null and creates nothing.
class CParameterFactory {
public:
    /// With common services, names are entered in their lookup too.
    CParameterFactory(IVirtualMemory& memory, ICommonServices* services) : m_memory(memory), m_services(services) {}

    CEnumParameter* CreateEnumParameter(ParameterId id, std::wstring_view name, ValueType type);
    CBitEnumParameter* CreateBitEnumParameter(ParameterId id, std::wstring_view name, ValueType type);
    CStringParameter* CreateStringParameter(ParameterId id, std::wstring_view name, ValueType type,
                                            std::size_t maximumLength);
    CNumericParameter* CreateNumericParameter(ParameterId id, std::wstring_view name, ValueType type);
    CNumericParameter* CreateNumericParameter(ParameterId id, std::wstring_view name, ValueType type, double minimum,
                                              double maximum, double scale = 1);
    /// The range is in raw units, the default in engineering units. The parameter starts with its default.
    CNumericParameter* CreateNumericParameterWithRange(ParameterId id, std::wstring_view name, ValueType type,
                                                       double minimum, double maximum, double scale,
                                                       double defaultValue);
    /// Arrays are not entered in the lookup.
    CFFValueArray* CreateValueArrayParameter(ParameterId id, std::wstring_view name, ParameterId elementId,
                                             std::size_t elementCount);

private:
    void AddName(const CParameterBase* parameter);

    IVirtualMemory& m_memory;
    ICommonServices* m_services;
};
