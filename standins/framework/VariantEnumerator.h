#pragma once

#include "platform/com/Object.h"
#include "platform/com/Variant.h"

#include <vector>

/// Walks a list of values for a frame's "for each". Later changes of the collection do not disturb it.
class CVariantEnumerator : public com::Object<IEnumVARIANT> {
public:
    explicit CVariantEnumerator(std::vector<com::Variant> values, std::size_t position = 0);

    STDMETHODIMP Next(ULONG wanted, VARIANT* values, ULONG* fetched) override;
    STDMETHODIMP Skip(ULONG count) override;
    STDMETHODIMP Reset() override;
    STDMETHODIMP Clone(IEnumVARIANT** clone) override;

private:
    ULONG Available(ULONG wanted) const;

    std::vector<com::Variant> m_values;
    std::size_t m_position;
};
