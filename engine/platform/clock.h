#pragma once
// The one wall clock of the game: local date, UTC time, and the text forms stored in
// preferences and sent to servers. Tests pin it with SetFixed so dates replay.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A calendar date and time of day, to the second (proleptic Gregorian calendar).
struct DateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const DateTime&) const = default;
};

class Clock {
public:
    static DateTime Now();  // local date and time
    static DateTime UtcNow();
    static int64_t UnixSeconds();  // seconds since 1970-01-01 00:00:00 UTC

    // Freezes the clock at `utc`; local time is utc + localOffsetMinutes.
    static void SetFixed(const DateTime& utc, int localOffsetMinutes = 0);
    static void AdvanceFixed(int64_t seconds);  // no effect unless fixed
    static void ClearFixed();
    static bool IsFixed();

    // Fields read as UTC.
    static int64_t ToUnixSeconds(const DateTime& t);
    static DateTime FromUnixSeconds(int64_t seconds);

    // "dd.MM.yy", e.g. "05.03.24".
    static std::string FormatShortDate(const DateTime& t);
    // Universal sortable form "yyyy-MM-dd HH:mm:ssZ", e.g. "2024-03-05 14:07:09Z".
    static std::string FormatUniversalSortable(const DateTime& t);
    // Reads the universal sortable form back; none for anything else or an impossible date.
    static std::optional<DateTime> ParseUniversalSortable(std::string_view text);
};

}  // namespace engine
