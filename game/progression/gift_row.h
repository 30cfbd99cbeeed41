#pragma once
// The seven-day gift row: which gift is offered today, and whether a skipped day restarts
// the row. The stored day and month of the last gift ("currentData", "currentMM") carry no
// year, so the day itself is kept too ("giftDay", days since 1970 of the local date): a clock
// set back then never offers a gift again.
#include <cstdint>
#include <optional>

#include "engine/platform/clock.h"

namespace game {

namespace gift_row {

constexpr int kGifts = 7;

struct State {
    int32_t currentData = 0;  // day of month of the last gift (0: the day before the 1st)
    int32_t currentMM = 0;    // its month
    int32_t currentReceive = 0;
    std::optional<int64_t> giftDay;  // days since 1970 of the last gift, when stored
};

struct Decision {
    bool finished = false;  // all seven received: the row never shows again
    bool restart = false;   // a day was skipped within the month: back to gift 0
    bool offer = false;     // today's gift (currentReceive after any restart) may be taken
};

int64_t DayNumber(const engine::DateTime& localDate);
// The last gift's day: the stored one, else the latest date with that day and month that is
// not after today (older stores and the first start, which stores the day before today).
int64_t LastGiftDay(const State& state, const engine::DateTime& today);
Decision Check(const State& state, const engine::DateTime& today);

}  // namespace gift_row

}  // namespace game
