#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <stdexcept>

/// Takes the fields of a diagnostics record one after the other. Numbers are big-endian; reading past the end throws.
class CRecordReader {
public:
    explicit CRecordReader(std::span<const std::uint8_t> record) : m_rest(record) {}

    std::span<const std::uint8_t> Take(std::size_t size)
    {
        if (size > m_rest.size()) {
            throw std::out_of_range("The record is too short");
        }
        const std::span<const std::uint8_t> field = m_rest.first(size);
        m_rest = m_rest.subspan(size);
        return field;
    }

    template <std::integral Number>
    Number Read()
    {
        std::uint64_t bits = 0;
        for (const std::uint8_t byte : Take(sizeof(Number))) {
            bits = bits << 8 | byte;
        }
        return static_cast<Number>(bits);
    }

private:
    std::span<const std::uint8_t> m_rest;
};
