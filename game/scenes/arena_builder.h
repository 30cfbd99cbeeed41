#pragma once
// The walled arenas of the derby and the mirror mode: floor, walls with a striped coping,
// corner towers with floodlights, obstacles to hide behind, ramps to jump, and spawn points
// on a ring facing the centre ("SpawnPoints/SpawnPoint_i").
#include <memory>
#include <vector>

#include "engine/math/math.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace game {

struct ArenaLook {
    std::shared_ptr<engine::Material> floor, wall, coping, obstacle, ramp, tower;
    float halfSize = 60.0f;  // units from the centre to the inner face of a wall
    float wallHeight = 4.0f;
};

struct Arena {
    engine::GameObject* root = nullptr;
    std::vector<engine::Vector3> spawnPoints;  // on the ring, in order
    std::vector<float> spawnYaw;               // facing the centre, degrees
};

// Spawn points: kArenaSpawnPoints on a ring of kArenaSpawnRing units.
inline constexpr int kArenaSpawnPoints = 6;
inline constexpr float kArenaSpawnRing = 40.0f;
inline constexpr float kArenaSpawnHeight = 1.0f;

Arena BuildArena(const ArenaLook& look);

}  // namespace game
