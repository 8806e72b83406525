#include "dtm/DeviceModel/commands/BitGroup.h"

#include "dtm/DeviceModel/memory/StoredNumber.h"

namespace {

std::size_t GetGroupSize(const CTransactionItem& item)
{
    return item.byteCount != 0 ? item.byteCount : (std::bit_width(item.bitMask) + CHAR_BIT - 1) / CHAR_BIT;
}

} // namespace

CBitGroup CBitGroup::For(const CTransactionItem& item)
{
    CBitGroup group;
    group.m_bytes.resize(GetGroupSize(item));
    return group;
}

bool CBitGroup::HasRoomFor(const CTransactionItem& item) const
{
    return (m_takenBits & item.bitMask) == 0 && GetGroupSize(item) <= GetSize();
}

void CBitGroup::PackBitField(std::uint32_t mask, ByteView value)
{
    std::uint32_t field = (NumberOf<std::uint32_t>(value) << std::countr_zero(mask)) & mask;
    for (auto byte = m_bytes.rbegin(); byte != m_bytes.rend(); ++byte, field >>= CHAR_BIT) {
        *byte |= static_cast<std::uint8_t>(field);
    }
    m_takenBits |= mask;
}

std::vector<std::uint8_t> CBitGroup::UnpackBitField(std::uint32_t mask, ByteView received, std::size_t valueSize)
{
    std::uint32_t group = 0;
    for (const std::uint8_t byte : received) {
        group = group << CHAR_BIT | byte;
    }
    m_takenBits |= mask;

    const std::uint32_t field = (group & mask) >> std::countr_zero(mask);
    std::vector<std::uint8_t> value(valueSize);
    std::ranges::copy(BytesOf(field, std::min(valueSize, sizeof(field))), value.begin());
    return value;
}
