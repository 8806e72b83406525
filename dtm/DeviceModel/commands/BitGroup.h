#pragma once

#include "dtm/DeviceModel/commands/Transaction.h"

/// The bytes that neighbouring bit fields of a request or a response share, most significant byte first.
class CBitGroup {
public:
    /// An empty group of the size that the item asks for.
    static CBitGroup For(const CTransactionItem& item);

    std::size_t GetSize() const { return m_bytes.size(); }
    ByteView GetBytes() const { return m_bytes; }
    /// False when the item's bits are taken already, or the group is too small for it.
    bool HasRoomFor(const CTransactionItem& item) const;

    /// Cuts a stored value to the width of the mask and puts it there.
    void PackBitField(std::uint32_t mask, ByteView value);
    /// Takes the masked bits out of the group as it was received, as a stored value of the given size.
    std::vector<std::uint8_t> UnpackBitField(std::uint32_t mask, ByteView received, std::size_t valueSize);

private:
    std::vector<std::uint8_t> m_bytes;
    std::uint32_t m_takenBits = 0;
};
