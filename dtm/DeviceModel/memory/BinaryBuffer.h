#pragma once

#include "dtm/DeviceModel/common/ModelTypes.h"

#include <string>
#include <vector>

/// A growable byte array with typed access. Numbers lie in it least significant byte first.
///
/// A write grows the buffer as far as it reaches and no further, so one inside the content never moves the storage.
/// An append returns the index of what it added. A read that starts beyond the content throws; one that only ends
/// there is completed with zero bytes.
class CBinaryBuffer {
public:
    CBinaryBuffer() = default;
    explicit CBinaryBuffer(std::size_t capacity);

    bool operator==(const CBinaryBuffer&) const = default;

    ByteView GetData() const { return m_bytes; }
    std::size_t GetLength() const { return m_bytes.size(); }
    /// Makes room without changing the length.
    void EnsureSize(std::size_t size);

    std::uint8_t& operator[](std::size_t index);
    std::uint8_t operator[](std::size_t index) const;

    /// Exactly count bytes, in place. Throws unless all of them lie inside the content.
    ByteView View(std::size_t index, std::size_t count) const;
    /// Returns how many bytes there were to copy.
    std::size_t Read(std::span<std::uint8_t> destination, std::size_t index) const;
    std::uint8_t ReadInt8(std::size_t index) const;
    std::uint16_t ReadInt16(std::size_t index) const;
    std::int32_t ReadInt24(std::size_t index) const;
    std::uint32_t ReadUInt24(std::size_t index) const;
    std::uint32_t ReadInt32(std::size_t index) const;
    double ReadDouble(std::size_t index) const;

    void Write(ByteView source, std::size_t index);
    void WriteInt8(std::uint8_t value, std::size_t index);
    void WriteInt16(std::uint16_t value, std::size_t index);
    void WriteInt24(std::int32_t value, std::size_t index);
    void WriteUInt24(std::uint32_t value, std::size_t index);
    void WriteInt32(std::uint32_t value, std::size_t index);
    void WriteDouble(double value, std::size_t index);

    std::size_t AppendBytes(ByteView source);
    std::size_t AppendInt8(std::uint8_t value);
    std::size_t AppendInt16(std::uint16_t value);
    std::size_t AppendInt24(std::int32_t value);
    std::size_t AppendInt32(std::uint32_t value);
    std::size_t AppendDouble(double value);

    /// Two upper-case digits for each byte. Throws for a buffer that was given room and never filled.
    std::wstring ToHexString() const;
    /// Replaces the content, unless the text is refused.
    void FromHexString(std::wstring_view text);

private:
    std::vector<std::uint8_t> m_bytes;
};
