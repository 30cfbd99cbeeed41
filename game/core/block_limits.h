#pragma once
// The largest values a catalogue file may give a block. A vehicle sums them over up to
// 500 blocks and the cabin (and the garage multiplies damage by fire rate), so each limit
// keeps 501 blocks at that value inside an int32 with room to spare.
#include <cstdint>

struct BlockLimits {
    static constexpr int32_t kMaxPrice = 1'000'000;      // money
    static constexpr int32_t kMaxMass = 1'000'000;       // blockMass and rigidbody masses
    static constexpr int32_t kMaxParameter = 1'000'000;  // each parameter kind, summed over the list
    static constexpr int32_t kMaxDamage = 10'000;        // per hit
    static constexpr int32_t kMaxFireRate = 100;         // shots per second
    static constexpr int32_t kMaxPower = 1'000'000;      // wheel and booster power, consumption
    static constexpr int32_t kMaxExtent = 1'000;         // units (positions, sizes) and degrees
};
