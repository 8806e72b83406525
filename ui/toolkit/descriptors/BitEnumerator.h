#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

/// One named bit, or group of bits, of a bit-enumerated parameter.
class CBitEnumerator {
public:
    CBitEnumerator(std::wstring label, std::wstring tooltip, uint32_t value)
        : m_label(std::move(label)), m_tooltip(std::move(tooltip)), m_value(value)
    {
    }

    const std::wstring& GetLabel() const { return m_label; }
    const std::wstring& GetTooltip() const { return m_tooltip; }
    uint32_t GetValue() const { return m_value; }

private:
    std::wstring m_label;
    std::wstring m_tooltip;
    uint32_t m_value;
};

using CBitEnumeratorList = std::vector<CBitEnumerator>;
