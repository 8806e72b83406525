#include "dtm/DeviceModel/memory/BinaryBuffer.h"

#include "dtm/DeviceModel/memory/StoredNumber.h"
#include "dtm/foundation/text/Conversions.h"

#include <cstring>
#include <new>
#include <stdexcept>

namespace {

constexpr std::size_t kInt24Size = 3;
constexpr std::int32_t kInt24Maximum = 0x7FFFFF;
constexpr std::uint32_t kUInt24Maximum = 0xFFFFFF;

class COutOfMemory final : public std::bad_alloc {
public:
    const char* what() const noexcept override { return "No memory at CBinaryBuffer::EnsureSize"; }
};

void RequireReadable(bool inside)
{
    if (!inside) {
        throw std::runtime_error("Invalid index at CBinaryBuffer::Read");
    }
}

std::size_t CheckSubscript(std::size_t index, std::size_t length)
{
    if (index >= length) {
        throw std::invalid_argument("Invalid index at CBinaryBuffer::operator[]");
    }
    return index;
}

template <class Number>
Number ReadNumber(const CBinaryBuffer& buffer, std::size_t index, std::size_t size = sizeof(Number))
{
    std::uint8_t bytes[sizeof(Number)] = {};
    buffer.Read(std::span(bytes, size), index);
    return NumberOf<Number>(bytes);
}

} // namespace

CBinaryBuffer::CBinaryBuffer(std::size_t capacity)
{
    EnsureSize(capacity);
}

void CBinaryBuffer::EnsureSize(std::size_t size)
{
    try {
        m_bytes.reserve(size);
    } catch (const std::exception&) {
        throw COutOfMemory();
    }
}

std::uint8_t& CBinaryBuffer::operator[](std::size_t index)
{
    return m_bytes[CheckSubscript(index, GetLength())];
}

std::uint8_t CBinaryBuffer::operator[](std::size_t index) const
{
    return m_bytes[CheckSubscript(index, GetLength())];
}

ByteView CBinaryBuffer::View(std::size_t index, std::size_t count) const
{
    RequireReadable(index <= GetLength() && count <= GetLength() - index);
    return GetData().subspan(index, count);
}

std::size_t CBinaryBuffer::Read(std::span<std::uint8_t> destination, std::size_t index) const
{
    RequireReadable(index < GetLength());
    const std::size_t count = std::min(destination.size(), GetLength() - index);
    std::ranges::copy(View(index, count), destination.begin());
    return count;
}

std::uint8_t CBinaryBuffer::ReadInt8(std::size_t index) const
{
    return ReadNumber<std::uint8_t>(*this, index);
}

std::uint16_t CBinaryBuffer::ReadInt16(std::size_t index) const
{
    return ReadNumber<std::uint16_t>(*this, index);
}

std::int32_t CBinaryBuffer::ReadInt24(std::size_t index) const
{
    return SignExtend(ReadUInt24(index), kInt24Size);
}

std::uint32_t CBinaryBuffer::ReadUInt24(std::size_t index) const
{
    return ReadNumber<std::uint32_t>(*this, index, kInt24Size);
}

std::uint32_t CBinaryBuffer::ReadInt32(std::size_t index) const
{
    return ReadNumber<std::uint32_t>(*this, index);
}

double CBinaryBuffer::ReadDouble(std::size_t index) const
{
    return ReadNumber<double>(*this, index);
}

void CBinaryBuffer::Write(ByteView source, std::size_t index)
{
    if (source.empty()) {
        return;
    }
    if (const std::size_t end = index + source.size(); end > GetLength()) {
        EnsureSize(end);
        m_bytes.resize(end);
    }
    // A set without a shadow copies values onto themselves.
    std::memmove(&m_bytes[index], source.data(), source.size());
}

void CBinaryBuffer::WriteInt8(std::uint8_t value, std::size_t index)
{
    Write(BytesOf(value), index);
}

void CBinaryBuffer::WriteInt16(std::uint16_t value, std::size_t index)
{
    Write(BytesOf(value), index);
}

void CBinaryBuffer::WriteInt24(std::int32_t value, std::size_t index)
{
    if (value > kInt24Maximum) {
        throw std::range_error("Value is too large for Int24");
    }
    Write(BytesOf(value, kInt24Size), index);
}

void CBinaryBuffer::WriteUInt24(std::uint32_t value, std::size_t index)
{
    if (value > kUInt24Maximum) {
        throw std::range_error("Value is too large for UInt24");
    }
    Write(BytesOf(value, kInt24Size), index);
}

void CBinaryBuffer::WriteInt32(std::uint32_t value, std::size_t index)
{
    Write(BytesOf(value), index);
}

void CBinaryBuffer::WriteDouble(double value, std::size_t index)
{
    Write(BytesOf(value), index);
}

std::size_t CBinaryBuffer::AppendBytes(ByteView source)
{
    const std::size_t index = GetLength();
    Write(source, index);
    return index;
}

std::size_t CBinaryBuffer::AppendInt8(std::uint8_t value)
{
    return AppendBytes(BytesOf(value));
}

std::size_t CBinaryBuffer::AppendInt16(std::uint16_t value)
{
    return AppendBytes(BytesOf(value));
}

std::size_t CBinaryBuffer::AppendInt24(std::int32_t value)
{
    const std::size_t index = GetLength();
    WriteInt24(value, index);
    return index;
}

std::size_t CBinaryBuffer::AppendInt32(std::uint32_t value)
{
    return AppendBytes(BytesOf(value));
}

std::size_t CBinaryBuffer::AppendDouble(double value)
{
    return AppendBytes(BytesOf(value));
}

std::wstring CBinaryBuffer::ToHexString() const
{
    return CConversions::to_hex_string(m_bytes.data(), m_bytes.size());
}

void CBinaryBuffer::FromHexString(std::wstring_view text)
{
    auto bytes = CConversions::to_byte_array(text);
    if (bytes.empty()) {
        m_bytes.swap(bytes);
    } else {
        // Copied rather than moved, so that the storage stays where it is.
        m_bytes = bytes;
    }
}
