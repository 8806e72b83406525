#pragma once

#include <cstdint>

/// The user's changes to boxes that show some bits of a value, which another master may change as well. The value is
/// remembered as the boxes were shown from it; a write takes the value as it is now and lays over it only the bits
/// whose boxes the user has changed since, so that a change made elsewhere meanwhile is neither undone nor written as
/// the user's.
class CBitEdits {
public:
    /// The boxes now show `value`: read, or written.
    void Shown(std::uint32_t value) { m_shown = value; }

    /// Those of the `boxed` bits in which the boxes, `checked`, differ from what they were shown.
    std::uint32_t Changes(std::uint32_t checked, std::uint32_t boxed) const { return (checked ^ m_shown) & boxed; }

    /// `now` with the bits that the user has changed taken from the boxes.
    std::uint32_t Over(std::uint32_t now, std::uint32_t checked, std::uint32_t boxed) const
    {
        const std::uint32_t changes = Changes(checked, boxed);
        return (now & ~changes) | (checked & changes);
    }

private:
    std::uint32_t m_shown = 0;
};
