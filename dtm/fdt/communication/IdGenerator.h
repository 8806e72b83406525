#pragma once

#include <atomic>
#include <cstdint>
#include <string>

/// Hands out identifiers.
class CIdGenerator {
public:
    /// Counts with all others of the process, from 2 on.
    CIdGenerator();
    explicit CIdGenerator(std::atomic<std::uint32_t>& counter) : m_counter(counter) {}

    /// The next number; never 0.
    std::uint32_t GetId();
    /// In lower case and without braces.
    static std::wstring NewGuidText();

private:
    std::atomic<std::uint32_t>& m_counter;
};
