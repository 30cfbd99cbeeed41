#pragma once
// The largest values a catalogue file may give a block. A vehicle sums them over up to
// 500 blocks and the cabin (and the garage multiplies damage by fire rate), so each limit
// keeps 501 blocks at that value inside an int32 with room to spare.
#include <cstdint>

namespace game {

struct BlockLimits {
    static constexpr int32_t kMaxPrice = 1'000'000;      // money
    static constexpr int32_t kMaxMass = 1'000'000;       // blockMass and rigidbody masses
    static constexpr int32_t kMaxParameter = 1'000'000;  // each parameter kind, summed over the list
    // A hit pushes the vehicle it lands on by about 0.08 x damage units a second, so the
    // largest damage throws a vehicle at 20 units a second, well short of passing through a
    // floor or wall in one physics step; the fastest gun fires ten times a second.
    static constexpr int32_t kMaxDamage = 250;       // per hit
    static constexpr int32_t kMaxFireRate = 10;      // shots per second
    static constexpr int32_t kMaxPower = 1'000'000;  // wheel and booster power, consumption
    static constexpr int32_t kMaxExtent = 1'000;     // units (positions, sizes) and degrees
};

}  // namespace game
