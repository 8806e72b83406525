/*
 * Treats one block of value bytes as an array of equal elements, reading and writing each at its
 * index times the element size.
 */
#include "dtm/DeviceModel/values/FFValueArrayValueWrapper.h"

#include "dtm/DeviceModel/common/ModelErrors.h"
#include "platform/text/Hex.h"

#include <stdexcept>

CFFValueArrayValueWrapper::CFFValueArrayValueWrapper(ParameterId id, std::size_t elementSize, std::size_t elementCount,
                                                     IVirtualMemory& memory)
    : CValueWrapper(ValueType::FFValueArray, elementSize * elementCount, id, memory),
      m_elementSize(elementSize),
      m_elementCount(elementCount)
{
}

void CFFValueArrayValueWrapper::CheckIndex(std::size_t index) const
{
    // With 3 elements the indexes 0 to 2 pass, which keeps every offset computed below inside the
    // block.
    if (index >= m_elementCount) {
        throw std::out_of_range(GetExceptionText(L"INVALID_INDEX"));
    }
}

ByteView CFFValueArrayValueWrapper::GetElementData(std::size_t index) const
{
    CheckIndex(index);
    // With elements of 4 bytes, index 2 covers the bytes 8 to 11. The result is a view, not a
    // copy.
    return GetWorkingData().subspan(index * m_elementSize, m_elementSize);
}

void CFFValueArrayValueWrapper::SetElementData(std::size_t index, ByteView bytes)
{
    CheckIndex(index);
    // A longer block would run into the next element, and a shorter one would leave old bytes
    // behind.
    if (bytes.size() != m_elementSize) {
        throw std::invalid_argument("The data does not have the size of an element");
    }
    WriteImage(ValueImage::Working, bytes, index * m_elementSize);
}

std::wstring CFFValueArrayValueWrapper::ToString() const
{
    return text::ToHex(GetWorkingData());
}
