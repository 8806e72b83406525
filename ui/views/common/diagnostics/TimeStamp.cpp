/*
 * Splits a count of seconds into a calendar date and a time of day: 90061 gives "2-1-1970 1:1:1".
 */
#include "ui/views/common/diagnostics/TimeStamp.h"

#include "platform/text/Format.h"

#include <chrono>

std::wstring TimeStampDate(std::uint32_t seconds)
{
    const std::chrono::sys_seconds time{std::chrono::seconds(seconds)};
    // A calendar date can only be made from whole days, so the time of day is cut off first.
    const std::chrono::year_month_day date(std::chrono::floor<std::chrono::days>(time));
    return text::Format(L"%u-%u-%d", unsigned{date.day()}, unsigned{date.month()}, int{date.year()});
}

std::wstring TimeStampTime(std::uint32_t seconds)
{
    // Without the remainder, the hours would count on past 23.
    const std::chrono::hh_mm_ss time(std::chrono::seconds(seconds) % std::chrono::days(1));
    return text::Format(L"%d:%d:%d", time.hours().count(), time.minutes().count(), time.seconds().count());
}

std::wstring TimeStampText(std::uint32_t seconds)
{
    return TimeStampDate(seconds) + L' ' + TimeStampTime(seconds);
}
