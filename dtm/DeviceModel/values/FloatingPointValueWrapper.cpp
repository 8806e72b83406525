/*
 * Reads and writes one parameter stored as a float or a double. A load turns the bytes of an image
 * into a number; a store compares with the working image first, then writes the new bytes and has
 * the parameter refreshed.
 */
#include "dtm/DeviceModel/values/FloatingPointValueWrapper.h"

#include "dtm/DeviceModel/memory/StoredNumber.h"
#include "platform/text/Numbers.h"

template <ValueType Type>
auto CFloatingPointValueWrapper<Type>::Load(ValueImage image) const -> Number
{
    return NumberOf<Number>(ReadImage(image));
}

template <ValueType Type>
void CFloatingPointValueWrapper<Type>::Store(Number value)
{
    // NaN differs from everything, itself included, so storing it writes and refreshes each time.
    // Minus zero equals zero, so it does not replace a stored zero.
    if (value != Load()) {
        WriteImage(ValueImage::Working, BytesOf(value));
        RefreshParameter();
    }
}

template <ValueType Type>
std::wstring CFloatingPointValueWrapper<Type>::ToString() const
{
    return text::FormatGeneral(Load());
}

template <ValueType Type>
float CFloatingPointValueWrapper<Type>::GetFloat() const
{
    RequireAccessor(Type == ValueType::Float);
    return static_cast<float>(Load());
}

template <ValueType Type>
void CFloatingPointValueWrapper<Type>::SetDouble(double value)
{
    // A Float value throws here, so no double is narrowed unnoticed.
    RequireAccessor(Type == ValueType::Double);
    Store(static_cast<Number>(value));
}

// The members are defined in this source file, so only the types instantiated here link elsewhere.
template class CFloatingPointValueWrapper<ValueType::Float>;
template class CFloatingPointValueWrapper<ValueType::Double>;
