#pragma once
// The pictures of the progression panels, painted once at start-up: a coin for money, a plus
// for block capacity, a box for loot boxes and an empty garage for slots without a picture.
#include <string>

namespace game {

struct PrizeSprites {
    static constexpr const char* kMoney = "Progression/Money";
    static constexpr const char* kSpace = "Progression/Space";
    static constexpr const char* kLootBox = "Progression/LootBox";
    static constexpr const char* kEmptyGarage = "Progression/EmptyGarage";
    static constexpr int kPrizeSize = 96;  // pixels
    static constexpr int kBoxSize = 128;

    // Registers all of them (again: painting is cheap and keeps no state).
    static void Register();
};

}  // namespace game
