#pragma once

#include "dtm/DeviceModel/parameters/references/ParameterReference.h"
#include "dtm/DeviceModel/parameters/references/ValuelessParameter.h"

/// An array whose elements refer to other parameters of the set.
class CHARTIndexArray final : public CValuelessParameter {
public:
    CHARTIndexArray(std::wstring_view name, IVirtualMemory& memory, ParameterId id, std::vector<ArrayElement> elements);

    const std::vector<ArrayElement>& GetArrayElements() const { return m_elements; }
    /// An empty element when none has the index.
    ArrayElement GetArrayElement(std::uint32_t index) const;
    /// Throws CBaseException when the set does not hold the element's parameter.
    const CParameterBase& GetParameterAtIndex(std::uint32_t index) const;

private:
    const std::vector<ArrayElement> m_elements;
};
