/*
 * Builds mission times from a fixed prefix and a number in the current culture's format; stored
 * records and the running clock share one rounding.
 */
#include "game/modes/mission_texts.h"

#include "engine/math/math.h"
#include "engine/platform/culture.h"

namespace game::mission_texts {

namespace {
constexpr float kTwoDigits = 10.0f;

const char* Prefix(float seconds) {
    // The extra zero pads a single digit: 7.5 becomes "00:0" + "7.5", which reads "00:07.5".
    return seconds < kTwoDigits ? "00:0" : "00:";
}
}  // namespace

float RoundedRecord(float seconds) {
    // An exact half goes to the even digit, so 12.25 becomes 12.2.
    return static_cast<float>(engine::math::RoundHalfEven(static_cast<double>(seconds), 1));
}

std::string Time(float seconds) {
    return Prefix(seconds) + engine::Culture::Current().Format(RoundedRecord(seconds));
}

std::string TimeUnrounded(float seconds) {
    return Prefix(seconds) + engine::Culture::Current().Format(seconds);
}

std::string Record(const std::string& label, float record) {
    return label + (record < kTwoDigits ? ": 00:0" : ": 00:") + engine::Culture::Current().Format(record);
}

}  // namespace game::mission_texts
