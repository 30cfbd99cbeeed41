#pragma once
// Places the player's vehicle root in a battle scene, named "PlayerVehicle" so scripts and
// components find it by name.
#include "engine/math/math.h"

namespace engine {
class GameObject;
}

namespace game {

inline constexpr const char* kPlayerVehicleName = "PlayerVehicle";

engine::GameObject* SpawnPlayerVehicle(engine::Vector3 position, engine::Quaternion rotation);

}  // namespace game
