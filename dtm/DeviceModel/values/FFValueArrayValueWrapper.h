#pragma once

#include "dtm/DeviceModel/values/ValueWrapper.h"

/// Elements of one size, one after another. An element index beyond the array throws.
class CFFValueArrayValueWrapper final : public CValueWrapper {
public:
    CFFValueArrayValueWrapper(ParameterId id, std::size_t elementSize, std::size_t elementCount,
                              IVirtualMemory& memory);

    std::size_t GetElementSize() const { return m_elementSize; }
    std::size_t GetElementCount() const { return m_elementCount; }
    void CheckIndex(std::size_t index) const;

    /// An element as the working image holds it, as every getter reads it.
    ByteView GetElementData(std::size_t index) const;
    /// Writes the working image and tells nobody.
    void SetElementData(std::size_t index, ByteView bytes);
    /// All bytes of the working image in hexadecimal.
    std::wstring ToString() const override;

private:
    const std::size_t m_elementSize;
    const std::size_t m_elementCount;
};
