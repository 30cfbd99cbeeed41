/*
 * Checks the clock's fixed mode, its conversion between calendar time and Unix seconds, and its
 * date texts with their strict parser. The fixed time is static state, so the fixture clears it
 * after the test that sets it.
 */
#include "engine/platform/clock.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace engine;

namespace {
struct FixedClock : testing::Test {
    void TearDown() override { Clock::ClearFixed(); }
};
}  // namespace

TEST_F(FixedClock, FixedTimeGivesUtcAndLocalAndAdvances) {
    Clock::SetFixed({2024, 2, 29, 23, 30, 5}, 90);  // local is UTC+1:30
    EXPECT_EQ(Clock::UtcNow(), (DateTime{2024, 2, 29, 23, 30, 5}));
    // 23:30:05 plus 90 minutes is 01:00:05 the next day, and 29 February ends its month in 2024,
    // so day and month both roll over.
    EXPECT_EQ(Clock::Now(), (DateTime{2024, 3, 1, 1, 0, 5}));
    EXPECT_EQ(Clock::FormatShortDate(Clock::Now()), "01.03.24");
    EXPECT_EQ(Clock::FormatUniversalSortable(Clock::UtcNow()), "2024-02-29 23:30:05Z");

    // 43200 seconds are 12 hours: 23:30:05 becomes 11:30:05 on the next day.
    Clock::AdvanceFixed(43200);
    EXPECT_EQ(Clock::UtcNow(), (DateTime{2024, 3, 1, 11, 30, 5}));
    Clock::ClearFixed();
    EXPECT_FALSE(Clock::IsFixed());
    EXPECT_NEAR(static_cast<double>(Clock::UnixSeconds()), static_cast<double>(std::time(nullptr)), 5.0);
}

TEST(Clock, UnixSecondsRoundTripAcrossCalendarEdges) {
    struct Case {
        DateTime t;
        int64_t seconds;
    };
    // Times before 1970 are negative, and 2147483648 is one past the largest signed 32-bit value,
    // so the count needs 64 bits.
    const Case cases[] = {
        {{1970, 1, 1, 0, 0, 0}, 0},           {{1969, 12, 31, 23, 59, 59}, -1},
        {{2000, 2, 29, 12, 0, 0}, 951825600}, {{2038, 1, 19, 3, 14, 8}, 2147483648},
        {{2100, 3, 1, 0, 0, 0}, 4107542400},  // 2100 is not a leap year
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Clock::ToUnixSeconds(c.t), c.seconds);
        EXPECT_EQ(Clock::FromUnixSeconds(c.seconds), c.t) << c.seconds;
    }
}

TEST(Clock, FormsAndParsing) {
    EXPECT_EQ(Clock::FormatShortDate({2009, 7, 5, 0, 0, 0}), "05.07.09");
    EXPECT_EQ(Clock::FormatUniversalSortable({987, 1, 2, 3, 4, 5}), "0987-01-02 03:04:05Z");

    EXPECT_EQ(Clock::ParseUniversalSortable("2024-12-31 23:59:59Z"), (DateTime{2024, 12, 31, 23, 59, 59}));
    // Apart from the empty text, each entry breaks one thing in an otherwise good text, such as a
    // day the month lacks, a one-digit month or a trailing space.
    for (const char* bad :
         {"", "2024-12-31 23:59:59", "2024-12-31T23:59:59Z", "2024-02-30 00:00:00Z", "2023-02-29 00:00:00Z",
          "2024-13-01 00:00:00Z", "2024-01-01 24:00:00Z", "2024-01-01 00:60:00Z", "2024-1-01 00:00:00Z",
          "2024-01-01 00:00:00Z ", "+024-01-01 00:00:00Z"}) {
        EXPECT_FALSE(Clock::ParseUniversalSortable(bad).has_value()) << bad;
    }
}
