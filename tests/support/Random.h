#pragma once

#include <iterator>
#include <random>

/// Chance that repeats itself: a seed gives the same choices with every compiler and on every machine.
class Random {
public:
    explicit Random(unsigned seed) : m_engine(seed) {}

    /// From 0 to `limit` - 1, and 0 for a limit of 0.
    std::size_t Below(std::size_t limit) { return limit == 0 ? 0 : m_engine() % limit; }
    bool OneIn(std::size_t cases) { return Below(cases) == 0; }
    const auto& Among(const auto& choices) { return choices[Below(std::size(choices))]; }

private:
    std::mt19937 m_engine;
};
