/*
 * Turns manifest UTC stamps into seconds since 1970 with its own calendar arithmetic, then into
 * the local clock through the platform's reentrant localtime, for display. localRunTime falls back
 * to the text as given whenever runTimeSeconds rejects it.
 */
#include "history/run_time.h"

#include <array>
#include <cstdio>

namespace tarvik {

namespace {

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar: done
// here because the C library has no portable inverse of gmtime.
std::int64_t daysFromCivil(std::int64_t year, unsigned month, unsigned day) {
    // Counting years from March puts the leap day last. Example: 2024-02-29 becomes day 365 of the
    // March-based year 2023.
    year -= month <= 2 ? 1 : 0;
    // Eras of 400 years, of 146097 days, repeat. Subtracting 399 makes the division round down for
    // negative years.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719468 is the day count from 0000-03-01 to 1970-01-01, so 1970-01-01 gives 0: era 4
    // contributes 584388 and day-of-era 135080 brings the sum to 719468.
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

bool digitsAt(const std::string& text, std::size_t at, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

std::optional<std::int64_t> runTimeSeconds(const std::string& utc) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (utc.size() != 20 || utc[4] != '-' || utc[7] != '-' || utc[10] != 'T' || utc[13] != ':' ||
        utc[16] != ':' || utc[19] != 'Z' || !digitsAt(utc, 0, 4, year) || !digitsAt(utc, 5, 2, month) ||
        !digitsAt(utc, 8, 2, day) || !digitsAt(utc, 11, 2, hour) || !digitsAt(utc, 14, 2, minute) ||
        !digitsAt(utc, 17, 2, second))
        return std::nullopt;
    // Day 31 passes in any month and second 60 allows a leap second, so 2023-02-30 rolls over to
    // the seconds of 2 March.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    return daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
           hour * 3600 + minute * 60 + second;
}

std::tm localTimeOf(std::time_t seconds) {
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    return local;
}

std::string localRunTime(const std::string& utc) {
    const std::optional<std::int64_t> seconds = runTimeSeconds(utc);
    if (!seconds) return utc;
    const std::tm local = localTimeOf(static_cast<std::time_t>(*seconds));
    // English month names whatever the C locale: the text is the program's own.
    static constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[40];
    // tm_mon % 12 with at() keeps the month lookup in range.
    std::snprintf(text, sizeof text, "%d %s %d %02d:%02d", local.tm_mday, kMonths.at(local.tm_mon % 12),
                  local.tm_year + 1900, local.tm_hour, local.tm_min);
    return text;
}

}  // namespace tarvik
