#pragma once

#include "dtm/DeviceModel/values/FloatingPointValueWrapper.h"
#include "dtm/DeviceModel/values/IntegerValueWrapper.h"

/// The member of a parameter family that has the given value type, with the wrapper that stores such a value.
template <class Family, ValueType Type>
class CTypedParameter final : public Family {
public:
    using Wrapper = std::conditional_t<IsFloatingPointType(Type), CFloatingPointValueWrapper<Type>,
                                       CIntegerValueWrapper<StorageTypeOf(Type)>>;

    CTypedParameter(std::wstring_view name, IVirtualMemory& memory, ParameterId id)
        : Family(name, memory, id, Type, std::make_unique<Wrapper>(id, memory))
    {
    }
};
