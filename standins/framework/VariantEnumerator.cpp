/*
 * Hands out copies from a private list of values at one position, which Next and Skip advance,
 * Reset returns to zero and Clone passes on to the copy. Available caps every request at what is
 * left, so a walk that starts within the list stays within it.
 */
#include "standins/framework/VariantEnumerator.h"

#include "platform/com/Guard.h"

#include <algorithm>

CVariantEnumerator::CVariantEnumerator(std::vector<com::Variant> values, std::size_t position)
    : m_values(std::move(values)), m_position(position)
{
}

STDMETHODIMP CVariantEnumerator::Next(ULONG wanted, VARIANT* values, ULONG* fetched)
{
    return com::Guard([&] {
        if (!values) {
            return E_POINTER;
        }
        const ULONG count = Available(wanted);
        for (ULONG index = 0; index < count; ++index) {
            // The temporary copy is detached, so the caller must clear it, while the list keeps
            // its own value for Reset and for clones.
            values[index] = com::Variant(m_values[m_position++]).Detach();
        }
        if (fetched) {
            *fetched = count;
        }
        return count == wanted ? S_OK : S_FALSE;
    });
}

STDMETHODIMP CVariantEnumerator::Skip(ULONG count)
{
    const ULONG skipped = Available(count);
    m_position += skipped;
    return skipped == count ? S_OK : S_FALSE;
}

STDMETHODIMP CVariantEnumerator::Reset()
{
    m_position = 0;
    return S_OK;
}

STDMETHODIMP CVariantEnumerator::Clone(IEnumVARIANT** clone)
{
    return com::Guard([&] {
        IEnumVARIANT*& result = com::Out(clone);
        result = com::Make<CVariantEnumerator>(m_values, m_position).Detach();
    });
}

// The subtraction is unsigned, so the position must not exceed the size. With 5 values at position
// 3, a request for 4 gives 2.
ULONG CVariantEnumerator::Available(ULONG wanted) const
{
    return static_cast<ULONG>(std::min<std::size_t>(wanted, m_values.size() - m_position));
}
