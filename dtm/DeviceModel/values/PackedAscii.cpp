/*
 * Converts between text and packed six-bit codes. Both directions check for whole groups first and
 * then use the same regrouping of bits, once from six to eight and once from eight to six.
 * Unpacking afterwards restores the bit that packing cut off.
 */
#include "dtm/DeviceModel/values/PackedAscii.h"

#include "dtm/DeviceModel/common/ModelErrors.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace {

constexpr unsigned kCodeBits = 6;
constexpr unsigned kCodeCount = 1U << kCodeBits;

/// Cuts a stream of fields of one width into fields of another, most significant bit first.
template <class Output>
Output Regroup(const auto& input, unsigned inputBits, unsigned outputBits)
{
    const auto lowBits = [](unsigned value, unsigned count) { return value & ((1U << count) - 1); };
    Output output;
    unsigned pending = 0;
    unsigned pendingBits = 0;
    for (const unsigned field : input) {
        // Masking reduces a character to its code: A, 0x41, becomes 1. Bits already put out stay
        // in the upper part of pending, and the mask below keeps them from the output.
        pending = pending << inputBits | lowBits(field, inputBits);
        // One byte can complete two codes: three bytes yield one, one and two. Packing "ABCD",
        // codes 1 to 4, gives 04 20 C4.
        for (pendingBits += inputBits; pendingBits >= outputBits; pendingBits -= outputBits) {
            const unsigned regrouped = lowBits(pending >> (pendingBits - outputBits), outputBits);
            output.push_back(static_cast<typename Output::value_type>(regrouped));
        }
    }
    // Bits that do not fill a last field would be dropped; the callers' group checks ensure that
    // none remain.
    return output;
}

} // namespace

std::vector<std::uint8_t> PackPackedAscii(std::wstring_view text)
{
    if (text.size() % kPackedGroupCharacters != 0) {
        throw std::runtime_error(GetExceptionText(L"EDMERROR_INVALID_PACKED_ASCII_STRING_LENGTH"));
    }
    return Regroup<std::vector<std::uint8_t>>(text, kCodeBits, CHAR_BIT);
}

std::wstring UnpackPackedAscii(ByteView bytes)
{
    if (bytes.size() % kPackedGroupBytes != 0) {
        throw std::runtime_error(GetExceptionText(L"EDMERROR_INVALID_PACKED_ASCII_ARRAY_LENGTH"));
    }
    // Has to look at the bytes as a whole, since a single zero code is a valid character, the at
    // sign.
    const bool neverSet = std::ranges::all_of(bytes, [](std::uint8_t byte) { return byte == 0; });
    auto text = Regroup<std::wstring>(bytes, CHAR_BIT, kCodeBits);
    for (wchar_t& character : text) {
        if (neverSet) {
            character = L'?';
        } else if (character < L' ') {
            // Codes below 0x20 stand for 0x40 to 0x5F, so 1 becomes A again. Codes from 0x20 on,
            // such as the digits, already are their characters.
            character += kCodeCount;
        }
    }
    return text;
}
