/*
 * Replaces four separators in the Windows user's own settings and puts them back on destruction.
 * Other programs of that user see the change too, so nested objects must end in reverse order.
 */
#include "tests/support/UserSeparators.h"

#include <windows.h>

namespace {

/// The decimal ones, then those of thousands. Parsing a number accepts the separators of money too.
constexpr LCTYPE kSeparators[] = {LOCALE_SDECIMAL, LOCALE_SMONDECIMALSEP, LOCALE_STHOUSAND, LOCALE_SMONTHOUSANDSEP};

} // namespace

UserSeparators::UserSeparators(const wchar_t* decimal, const wchar_t* thousands)
{
    // Runs parallel to kSeparators: each text stands twice, for plain numbers and for money.
    const wchar_t* const given[] = {decimal, decimal, thousands, thousands};
    for (std::size_t each = 0; each < std::size(kSeparators); ++each) {
        wchar_t earlier[8]{};
        GetLocaleInfoW(LOCALE_USER_DEFAULT, kSeparators[each], earlier, static_cast<int>(std::size(earlier)));
        // The old value has to be kept before the next call overwrites it.
        m_earlier[each] = earlier;
        SetLocaleInfoW(LOCALE_USER_DEFAULT, kSeparators[each], given[each]);
    }
}

UserSeparators::~UserSeparators()
{
    for (std::size_t each = 0; each < std::size(kSeparators); ++each) {
        SetLocaleInfoW(LOCALE_USER_DEFAULT, kSeparators[each], m_earlier[each].c_str());
    }
}
