/*
 * Ties a parameter to a fixed range of bytes that has the same offset in the main and the working
 * image. Construction claims the range; afterwards all reads and writes go through ReadImage and
 * WriteImage. The typed accessors here all throw, and a derived class overrides those that suit
 * its storage type. Comparing the two images tells whether an edit is pending.
 */
#include "dtm/DeviceModel/values/ValueWrapper.h"

#include "dtm/DeviceModel/memory/BinaryBuffer.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Being noreturn, it lets the getters below end without a return value.
[[noreturn]] void ThrowUnsupported()
{
    throw std::exception();
}

} // namespace

// The offset is the length of the main image at this moment, so it must be read before the body
// writes. In an empty set, values of 1, 4 and 2 bytes get the offsets 0, 1 and 5.
CValueWrapper::CValueWrapper(ValueType storageType, std::size_t size, ParameterId id, IVirtualMemory& memory)
    : m_storageType(storageType),
      m_id(id),
      m_size(static_cast<std::uint32_t>(size)),
      m_offset(static_cast<std::uint32_t>(memory.GetBuffer(ValueImage::Main).GetLength())),
      m_memory(memory)
{
    // Writing zeros to both images claims the range and gives the value a defined start.
    SetData(std::vector<std::uint8_t>(size));
}

ByteView CValueWrapper::GetData() const
{
    // An edit in the working image does not show here until it reaches the main image.
    return ReadImage(ValueImage::Main);
}

void CValueWrapper::SetData(ByteView bytes)
{
    // Checked before the first write, so a wrong size changes neither image. Bytes beyond the size
    // would land in the next value.
    if (bytes.size() != m_size) {
        throw std::invalid_argument("The data does not have the size of the value");
    }
    WriteImage(ValueImage::Working, bytes);
    WriteImage(ValueImage::Main, bytes);
}

void CValueWrapper::SetWorkingData(ByteView bytes)
{
    if (bytes.size() != m_size) {
        throw std::invalid_argument("The data does not have the size of the value");
    }
    WriteImage(ValueImage::Working, bytes);
}

bool CValueWrapper::IsEqual(const CValueWrapper& other) const
{
    // Compares main images only, so pending edits do not count. Values of different size are
    // unequal, and the storage type plays no part.
    return std::ranges::equal(GetData(), other.GetData());
}

bool CValueWrapper::IsEqualToBuffer(const CBinaryBuffer& buffer) const
{
    // The buffer must be laid out like the set's own images, because the value is looked up there
    // at its own offset.
    return std::ranges::equal(GetData(), buffer.View(m_offset, m_size));
}

bool CValueWrapper::IsEqualToShadow() const
{
    return std::ranges::equal(ReadImage(ValueImage::Main), ReadImage(ValueImage::Working));
}

ByteView CValueWrapper::ReadImage(ValueImage image) const
{
    return m_memory.GetBuffer(image).View(m_offset, m_size);
}

void CValueWrapper::WriteImage(ValueImage image, ByteView bytes, std::size_t position)
{
    m_memory.Images().WriteValueBytes(image, m_offset + position, bytes);
}

void CValueWrapper::RefreshParameter()
{
    m_memory.RefreshParameter(m_id);
}

// Derived classes call this first in an accessor, so an unsuitable type throws before any byte is
// read or written.
void CValueWrapper::RequireAccessor(bool supported)
{
    if (!supported) {
        ThrowUnsupported();
    }
}

// The default for values that cannot be set from text; CStringValueWrapper overrides it.
void CValueWrapper::FromString(const std::wstring&)
{
    ThrowUnsupported();
}

std::int8_t CValueWrapper::GetInt8() const
{
    ThrowUnsupported();
}

std::int16_t CValueWrapper::GetInt16() const
{
    ThrowUnsupported();
}

std::int32_t CValueWrapper::GetInt32() const
{
    ThrowUnsupported();
}

std::uint8_t CValueWrapper::GetUInt8() const
{
    ThrowUnsupported();
}

std::uint16_t CValueWrapper::GetUInt16() const
{
    ThrowUnsupported();
}

std::uint32_t CValueWrapper::GetUInt32() const
{
    ThrowUnsupported();
}

float CValueWrapper::GetFloat() const
{
    ThrowUnsupported();
}

double CValueWrapper::GetDouble() const
{
    ThrowUnsupported();
}

// The base has no number to offer for any image; the numeric wrappers override this together with
// GetDouble.
double CValueWrapper::GetDoubleIn(ValueImage) const
{
    ThrowUnsupported();
}

std::chrono::year_month_day CValueWrapper::GetDate() const
{
    ThrowUnsupported();
}

void CValueWrapper::SetInt8(std::int8_t)
{
    ThrowUnsupported();
}

void CValueWrapper::SetInt16(std::int16_t)
{
    ThrowUnsupported();
}

void CValueWrapper::SetInt32(std::int32_t)
{
    ThrowUnsupported();
}

void CValueWrapper::SetUInt8(std::uint8_t)
{
    ThrowUnsupported();
}

void CValueWrapper::SetUInt16(std::uint16_t)
{
    ThrowUnsupported();
}

void CValueWrapper::SetUInt32(std::uint32_t)
{
    ThrowUnsupported();
}

void CValueWrapper::SetFloat(float)
{
    ThrowUnsupported();
}

void CValueWrapper::SetDouble(double)
{
    ThrowUnsupported();
}
