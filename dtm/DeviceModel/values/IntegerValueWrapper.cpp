/*
 * Reads and writes integers of one to four bytes, signed or unsigned. Every getter goes through
 * one load that widens to 64 bits, and every setter through one store that skips unchanged values.
 * The accessors before them decide which C++ types suit the stored type, and throw or ignore the
 * value when it does not suit.
 */
#include "dtm/DeviceModel/values/IntegerValueWrapper.h"

#include "dtm/DeviceModel/common/ModelErrors.h"
#include "dtm/DeviceModel/memory/StoredNumber.h"
#include "platform/text/Numbers.h"

template <ValueType Type>
std::int64_t CIntegerValueWrapper<Type>::Load(ValueImage image) const
{
    // The bits arrive as an unsigned number, so a signed type narrower than 32 bits needs its sign
    // spread. Three bytes that read as 0xFFFFFE give -2 for Int24 and 16'777'214 for UInt24.
    const auto bits = NumberOf<std::uint32_t>(ReadImage(image));
    return kSigned ? std::int64_t{SignExtend(bits, kTraits.size)} : std::int64_t{bits};
}

template <ValueType Type>
void CIntegerValueWrapper<Type>::Store(std::int64_t value)
{
    // The store checks no range. Each setter must have made sure that the value fits, by its
    // accessor check or by Fits, because only the bytes of the type's width are written.
    if (value != Load()) {
        WriteImage(ValueImage::Working, BytesOf(value, kTraits.size));
        RefreshParameter();
    }
}

template <ValueType Type>
std::wstring CIntegerValueWrapper<Type>::ToString() const
{
    return text::ToString(Load());
}

template <ValueType Type>
std::int8_t CIntegerValueWrapper<Type>::GetInt8() const
{
    RequireAccessor(Type == ValueType::Int8);
    return static_cast<std::int8_t>(Load());
}

template <ValueType Type>
std::int16_t CIntegerValueWrapper<Type>::GetInt16() const
{
    // Int8 and Int16 pass; a wider type throws even when its current value is small.
    RequireAccessor(kSigned && kTraits.size <= sizeof(std::int16_t));
    return static_cast<std::int16_t>(Load());
}

template <ValueType Type>
std::int32_t CIntegerValueWrapper<Type>::GetInt32() const
{
    // UInt8 is the one unsigned type that can be read this way.
    RequireAccessor(kSigned || Type == ValueType::UInt8);
    return static_cast<std::int32_t>(Load());
}

template <ValueType Type>
std::uint8_t CIntegerValueWrapper<Type>::GetUInt8() const
{
    RequireAccessor(Type == ValueType::UInt8);
    return static_cast<std::uint8_t>(Load());
}

template <ValueType Type>
std::uint16_t CIntegerValueWrapper<Type>::GetUInt16() const
{
    RequireAccessor(!kSigned && kTraits.size <= sizeof(std::uint16_t));
    return static_cast<std::uint16_t>(Load());
}

template <ValueType Type>
std::uint32_t CIntegerValueWrapper<Type>::GetUInt32() const
{
    RequireAccessor(!kSigned);
    return static_cast<std::uint32_t>(Load());
}

template <ValueType Type>
double CIntegerValueWrapper<Type>::GetDouble() const
{
    return static_cast<double>(Load());
}

template <ValueType Type>
void CIntegerValueWrapper<Type>::SetInt8(std::int8_t value)
{
    // Every signed type holds all values of an int8. For an unsigned type a negative value is
    // dropped without an exception, and the old one stays.
    if (Fits(value)) {
        Store(value);
    }
}

template <ValueType Type>
void CIntegerValueWrapper<Type>::SetInt16(std::int16_t value)
{
    RequireAccessor(kSigned && kTraits.size >= sizeof(value));
    Store(value);
}

template <ValueType Type>
void CIntegerValueWrapper<Type>::SetInt32(std::int32_t value)
{
    RequireAccessor(kSigned);
    // Int32 takes everything. Outside the range, Int24 throws, on either side, while Int8 and
    // Int16 keep their old value: 8'388'608 throws for Int24, and 40'000 is ignored for Int16.
    if (Fits(value)) {
        Store(value);
    } else if (Type == ValueType::Int24) {
        throw std::range_error("Int32 used for Int24Parameters is bigger than INT24_MAX");
    }
}

template <ValueType Type>
void CIntegerValueWrapper<Type>::SetUInt8(std::uint8_t value)
{
    // Int8 and Int24 throw here, whatever the value.
    RequireAccessor(!kSigned || Type == ValueType::Int16 || Type == ValueType::Int32);
    Store(value);
}

template <ValueType Type>
void CIntegerValueWrapper<Type>::SetUInt16(std::uint16_t value)
{
    // Of the signed types only Int32 is accepted, and UInt8 throws even for a small value. What
    // passes needs no range check.
    RequireAccessor(kSigned ? Type == ValueType::Int32 : kTraits.size >= sizeof(value));
    Store(value);
}

template <ValueType Type>
void CIntegerValueWrapper<Type>::SetUInt32(std::uint32_t value)
{
    RequireAccessor(!kSigned);
    // Unlike SetInt32, this throws for each width that is too narrow: 300 is refused by UInt8 and
    // stored by UInt16.
    if (!Fits(value)) {
        throw std::range_error(GetExceptionText(L"EDMERROR_ENGINEERING_VALUE_OUT_OF_RANGE"));
    }
    Store(value);
}

template class CIntegerValueWrapper<ValueType::UInt8>;
template class CIntegerValueWrapper<ValueType::UInt16>;
template class CIntegerValueWrapper<ValueType::UInt24>;
template class CIntegerValueWrapper<ValueType::UInt32>;
template class CIntegerValueWrapper<ValueType::Int8>;
template class CIntegerValueWrapper<ValueType::Int16>;
template class CIntegerValueWrapper<ValueType::Int24>;
template class CIntegerValueWrapper<ValueType::Int32>;
