#pragma once

#include "dtm/DeviceModel/parameters/PrimitiveParameter.h"

class CFFValueArrayValueWrapper;

/// A fixed number of elements, each as large as the value of another parameter of the set, the element parameter.
class CFFValueArray final : public CPrimitiveParameter {
public:
    /// Throws when the set does not hold the element parameter yet.
    CFFValueArray(std::wstring_view name, ParameterId elementId, std::size_t elementCount, IVirtualMemory& memory,
                  ParameterId id);

    ParameterId GetElementParameterId() const { return m_elementId; }
    std::size_t GetElementCount() const;
    std::size_t GetElementSize() const;
    /// These two throw for an index beyond the array.
    ByteView GetElementBytes(std::size_t index) const;
    /// An element's text is empty, for nothing gives the elements texts of their own.
    const std::wstring& GetValueStringAt(std::size_t index) const;

    void Initialize() override {}
    /// Only stores the bytes: hooks, listeners, the value-valid flag and the value state are left alone.
    void SetValueBytes(ByteView bytes) override;
    const std::uint8_t* GetValuePointer() const override { return nullptr; }
    /// Takes a count and so many assignments of hexadecimal bytes to an index, as in "2;0:0A;5:FF;". Throws when the
    /// count is no number.
    bool SetFromEngineeringValue(const std::wstring& text, std::wstring& message) override;

private:
    const CFFValueArrayValueWrapper& Elements() const;
    CFFValueArrayValueWrapper& Elements();

    const ParameterId m_elementId;
};
