#include "game/progression/gift_row.h"

#include <cstdlib>

namespace game {

namespace gift_row {

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// The day `day` of `month` in `year`; day 0 is the day before the 1st.
int64_t DayOf(int year, int month, int day) {
    return DayNumber({year, month, 1}) + day - 1;
}

}  // namespace

int64_t DayNumber(const engine::DateTime& localDate) {
    return engine::Clock::ToUnixSeconds({localDate.year, localDate.month, localDate.day}) / kSecondsPerDay;
}

int64_t LastGiftDay(const State& state, const engine::DateTime& today) {
    if (state.giftDay) return *state.giftDay;
    if (state.currentMM < 1 || state.currentMM > 12 || state.currentData < 0 || state.currentData > 31)
        return DayNumber(today) - 1;  // nothing sensible stored: as on a first start
    const int64_t now = DayNumber(today);
    int64_t day = DayOf(today.year, state.currentMM, state.currentData);
    if (day > now) day = DayOf(today.year - 1, state.currentMM, state.currentData);
    return day;
}

Decision Check(const State& state, const engine::DateTime& today) {
    Decision d;
    if (state.currentReceive >= kGifts) {
        d.finished = true;
        return d;
    }
    const int64_t now = DayNumber(today);
    const int64_t last = LastGiftDay(state, today);
    if (now <= last) return d;  // taken today already, or the clock went back
    d.restart = today.month == state.currentMM && std::abs(today.day - state.currentData) > 1;
    d.offer = true;
    return d;
}

}  // namespace gift_row

}  // namespace game
