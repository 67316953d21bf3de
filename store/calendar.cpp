/*
 * Converts between year, month and day, a running day number and dd.mm.yyyy text. The work is done
 * by two inverse conversions counted from 1 January 1970, shifted by kUnixEpochDay to the
 * numbering callers see. Parsing relies on the pair being inverse: a date is accepted when it
 * survives the round trip.
 */
#include "store/calendar.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <limits>

namespace store {

namespace {

// Days from 1 January 1970 in the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from 1 March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are first moved down: -1 gives era -1 and
    // yoe 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // With March as month 0, (153 * mp + 2) / 5 is the number of days before the month: 0, 31 for
    // April, 61 for May.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Leap days are taken out before dividing by 365. The last term keeps the era's final day, doe
    // 146096, in year 399 instead of 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

// Day number of 1 January 1970 when 1 January 0001 is day 1.
constexpr int64_t kUnixEpochDay = 719163;

} // namespace

int32_t DayNumber(int year, int month, int day) {
    const int64_t n = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kUnixEpochDay;
    return static_cast<int32_t>(std::clamp<int64_t>(n, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void DayToDate(int32_t dayNumber, int& year, int& month, int& day) {
    int64_t y;
    unsigned m, d;
    CivilFromDays(static_cast<int64_t>(dayNumber) - kUnixEpochDay, y, m, d);
    year = static_cast<int>(y);
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

int32_t Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    return DayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::string DayToText(int32_t dayNumber) {
    int y, m, d;
    DayToDate(dayNumber, y, m, d);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d, m, y);
    return buf;
}

bool TextToDay(std::string_view text, int32_t& dayNumber) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    int parts[3] = {0, 0, 0};
    int idx = 0, digits = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            if (++digits > 4) return false;
            parts[idx] = parts[idx] * 10 + (c - '0');
        } else if (c == '.' && idx < 2 && digits > 0) {
            ++idx;
            digits = 0;
        } else {
            return false;
        }
    }
    if (idx != 2 || digits == 0) return false;
    const int d = parts[0], m = parts[1], y = parts[2];
    if (m < 1 || m > 12 || d < 1 || y < 1) return false;
    // DayNumber carries an excess day into the next month, so 31.02.2023 comes back as 03.03.2023
    // and is refused. dayNumber is written on success only.
    const int32_t n = DayNumber(y, m, d);
    int yy, mm, dd;
    DayToDate(n, yy, mm, dd);
    if (yy != y || mm != m || dd != d) return false;
    dayNumber = n;
    return true;
}

} // namespace store
