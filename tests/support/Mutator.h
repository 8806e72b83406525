#pragma once

#include "tests/support/Random.h"

#include <string>

/// Damages sound input for the decoders. Most of the damage leaves the syntax whole, so that it gets past the parser.
class Mutator {
public:
    explicit Mutator(unsigned seed) : m_random(seed) {}

    /// One to three changes to the values, words, elements, lines or characters of a text.
    std::string Text(std::string text);
    std::wstring Text(std::wstring_view text);
    /// One to three bytes or 32-bit numbers overwritten, among the first `reach` bytes.
    std::string Binary(std::string bytes, std::size_t reach);
    /// One to three changes to a text of hexadecimal digits; mostly it stays one, and as long as it was.
    std::wstring Digits(std::wstring digits);

private:
    struct Piece {
        std::size_t start = 0;
        std::size_t length = 0;
    };

    void Damage(std::string& text);
    Piece AnyValue(std::string_view text);
    Piece AnyWord(std::string_view text);
    Piece AnyElementOrLine(std::string_view text);
    Piece AnyCharacter(std::string_view text);
    std::size_t Changes() { return 1 + m_random.Below(3); }

    Random m_random;
};
