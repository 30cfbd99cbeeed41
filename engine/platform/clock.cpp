/*
 * Supplies the current time and converts between calendar fields, Unix seconds and text.
 * UnixSeconds is the common source: it returns either the system time or the pinned value, and
 * UtcNow and Now derive their fields from it or from that same pinned value. The pinned state
 * lives in three atomics shared by all callers. Conversions go through a day count from
 * 1970-01-01, with DaysFromCivil in one direction and FromUnixSeconds in the other.
 */
#include "engine/platform/clock.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {
std::atomic<bool> fixedOn{false};
std::atomic<int64_t> fixedUtc{0};
std::atomic<int> fixedOffsetMinutes{0};

// Days since 1970-01-01 of a civil date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as months 10 and 11 of the previous year, which puts the leap day
    // at the very end of a year.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of a year that starts on 1 March: 1 March gives 0, 1 January gives (153 * 10 + 2) / 5 =
    // 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years, or 146097 days. For 1970-01-01 era is 4 and doe is 135080, together
    // 719468, so the result is 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// The month indexes the table directly and must be 1..12.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

DateTime LocalFromSystem(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    // When the system cannot convert the time, the UTC fields are returned instead.
    if (localtime_r(&t, &tm) == nullptr) return Clock::FromUnixSeconds(unixSeconds);
    return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

bool ReadDigits(std::string_view text, size_t at, size_t count, int& out) {
    // Writes out only after every character proved to be a digit, so a failed read leaves it
    // unchanged.
    if (at + count > text.size()) return false;
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}
}  // namespace

int64_t Clock::UnixSeconds() {
    if (fixedOn.load()) return fixedUtc.load();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

DateTime Clock::UtcNow() {
    return FromUnixSeconds(UnixSeconds());
}

DateTime Clock::Now() {
    // The pinned offset replaces the system time zone, so local dates do not depend on the
    // machine.
    if (fixedOn.load()) return FromUnixSeconds(fixedUtc.load() + int64_t{fixedOffsetMinutes.load()} * 60);
    return LocalFromSystem(UnixSeconds());
}

void Clock::SetFixed(const DateTime& utc, int localOffsetMinutes) {
    // Time and offset are stored before the flag, so a thread that sees the clock become fixed
    // also finds its values.
    fixedUtc.store(ToUnixSeconds(utc));
    fixedOffsetMinutes.store(localOffsetMinutes);
    fixedOn.store(true);
}

void Clock::AdvanceFixed(int64_t seconds) {
    if (fixedOn.load()) fixedUtc.fetch_add(seconds);
}

void Clock::ClearFixed() {
    fixedOn.store(false);
}
bool Clock::IsFixed() {
    return fixedOn.load();
}

int64_t Clock::ToUnixSeconds(const DateTime& t) {
    const int64_t days = DaysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day));
    // Hours, minutes and seconds are added without range checks; hour 24 gives midnight of the
    // next day.
    return days * 86400 + int64_t{t.hour} * 3600 + int64_t{t.minute} * 60 + t.second;
}

DateTime Clock::FromUnixSeconds(int64_t seconds) {
    int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    // Division truncates toward zero, so times before 1970 need a borrowed day: -1 becomes day -1
    // with 86399 seconds left, which is 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += 86400;
        days -= 1;
    }
    // Civil date from days (inverse of DaysFromCivil).
    const int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing, so the last day of a leap year does not spill into
    // the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // Turns the March-based month back: 0 is March, 9 is December, 10 is January. January and
    // February then get the year raised by one below.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    DateTime out;
    out.year = static_cast<int>(y + (m <= 2));
    out.month = static_cast<int>(m);
    out.day = static_cast<int>(d);
    out.hour = static_cast<int>(rest / 3600);
    out.minute = static_cast<int>(rest % 3600 / 60);
    out.second = static_cast<int>(rest % 60);
    return out;
}

std::string Clock::FormatShortDate(const DateTime& t) {
    char buf[16];
    // The second remainder keeps the two year digits non-negative: year -1 gives 99.
    std::snprintf(buf, sizeof buf, "%02d.%02d.%02d", t.day % 100, t.month % 100,
                  ((t.year % 100) + 100) % 100);
    return buf;
}

std::string Clock::FormatUniversalSortable(const DateTime& t) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02dZ", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buf;
}

std::optional<DateTime> Clock::ParseUniversalSortable(std::string_view text) {
    // yyyy-MM-dd HH:mm:ssZ
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z') {
        return std::nullopt;
    }
    DateTime t;
    if (!ReadDigits(text, 0, 4, t.year) || !ReadDigits(text, 5, 2, t.month) ||
        !ReadDigits(text, 8, 2, t.day) || !ReadDigits(text, 11, 2, t.hour) ||
        !ReadDigits(text, 14, 2, t.minute) || !ReadDigits(text, 17, 2, t.second)) {
        return std::nullopt;
    }
    // The month is checked before DaysInMonth uses it. 2024-02-29 passes, 2023-02-29 does not, and
    // a leap second of 60 is refused.
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) ||
        t.hour > 23 || t.minute > 59 || t.second > 59) {
        return std::nullopt;
    }
    return t;
}

}  // namespace engine
