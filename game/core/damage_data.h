#pragma once
// One hit on one block: the strength it removes and whether a computer-driven vehicle fired it.
#include <cstdint>

namespace game {

struct DamageData {
    int32_t damage = 0;
    bool damageAI = false;
};

}  // namespace game
