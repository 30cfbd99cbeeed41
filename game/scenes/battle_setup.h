#pragma once
// What every battle scene has besides its ground and its opponents, built in the order the
// pieces rely on each other: the save slot's reader, the HUD with the target registry, the
// options and language objects ("OptionsGame" applies the stored quality and volume,
// "Localization" shows the player's language), then the player's vehicle.
#include "engine/math/math.h"

namespace engine {
class GameObject;
}

namespace game {

class UIelement;

// How the battle's results come: from the map's missions, when the last opponent falls
// (derby, mirror), or never (the range, which shows its exit button at once). Online the
// exit button shows at once too, and the player's vehicle comes from the network.
enum class BattleEnd { Missions, LastStanding, Practice, Online };

struct BattleSetUp {
    BattleEnd end = BattleEnd::Missions;
    engine::Vector3 playerAt{};
    engine::Quaternion playerFacing = engine::math::Identity();
};

struct BattleParts {
    UIelement* hud = nullptr;
    engine::GameObject* player = nullptr;  // null online, where the network spawns it
};

BattleParts SetUpBattle(const BattleSetUp& setUp);

}  // namespace game
