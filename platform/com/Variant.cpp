/*
 * Fills, copies, converts and hands over a VARIANT whose contents the object clears at its end.
 * Conversions go through ConvertedTo, which leaves the source unchanged.
 */
#include "platform/com/Variant.h"

#include "platform/com/Bstr.h"
#include "platform/com/Ptr.h"

namespace com {

Variant::Variant(const VARIANT& value)
{
    // VariantCopy clears its destination first, so m_value must already be a valid, empty VARIANT.
    Check(VariantCopy(&m_value, const_cast<VARIANT*>(&value)));
}

Variant::Variant(std::wstring_view text)
{
    V_BSTR(&m_value) = Bstr(text).Detach();
    V_VT(&m_value) = VT_BSTR;
}

Variant::Variant(bool value) noexcept
{
    V_BOOL(&m_value) = ToVariantBool(value);
    V_VT(&m_value) = VT_BOOL;
}

Variant::Variant(int value) noexcept
{
    V_I4(&m_value) = value;
    V_VT(&m_value) = VT_I4;
}

Variant::Variant(double value) noexcept
{
    V_R8(&m_value) = value;
    V_VT(&m_value) = VT_R8;
}

Variant::Variant(IUnknown* object) noexcept
{
    V_UNKNOWN(&m_value) = Ptr(object).Detach();
    V_VT(&m_value) = VT_UNKNOWN;
}

Variant::Variant(IDispatch* object) noexcept
{
    V_DISPATCH(&m_value) = Ptr(object).Detach();
    V_VT(&m_value) = VT_DISPATCH;
}

Variant& Variant::operator=(Variant other) noexcept
{
    // The old value leaves with the parameter, which clears it.
    std::swap(m_value, other.m_value);
    return *this;
}

Variant Variant::ConvertedTo(VARTYPE type) const
{
    Variant converted;
    // The invariant locale writes 1.5 with a point, whatever the user's decimal sign.
    Check(VariantChangeTypeEx(converted.Put(), const_cast<VARIANT*>(&m_value), LOCALE_INVARIANT, 0, type));
    return converted;
}

std::wstring Variant::ToText() const
{
    // The temporary lasts until the statement ends, so its BSTR is still valid while Text reads
    // it.
    return Text(V_BSTR(&ConvertedTo(VT_BSTR).Get()));
}

long Variant::ToLong() const
{
    return V_I4(&ConvertedTo(VT_I4).Get());
}

bool Variant::ToBool() const
{
    return V_BOOL(&ConvertedTo(VT_BOOL).Get()) != VARIANT_FALSE;
}

VARIANT Variant::Detach() noexcept
{
    return std::exchange(m_value, VARIANT{});
}

VARIANT* Variant::Put() noexcept
{
    // A callee overwrites an out argument without freeing it.
    VariantClear(&m_value);
    return &m_value;
}

} // namespace com
