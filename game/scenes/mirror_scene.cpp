/*
 * Lights the ring, builds it from the mirror look, sets up a last-standing battle for the player
 * and then places the computer vehicles. The arena has to come before the opponents because its
 * spawn points and yaws place them. Each opponent is told to copy the player's vehicle before it
 * is switched on, so the setting is in place when it starts.
 */
#include "game/scenes/mirror_scene.h"

#include <string>

#include "engine/core/game_object.h"
#include "game/scenes/arena_looks.h"
#include "game/scenes/battle_setup.h"
#include "game/scenes/scenery.h"
#include "game/vehicle/vehicle_controller.h"

using namespace engine;

namespace game {

namespace {
constexpr int kCopies = 2;
// Indexes into the arena's spawn points and yaws: copy 0 takes entry 5 and copy 1 takes entry 1,
// so the arena must offer at least six.
constexpr int kSpawnOf[kCopies] = {5, 1};  // across the ring from the player
const Vector3 kPlayerStart{0, 1, -36};
}  // namespace

void BuildMirrorScene(Scene&) {
    scenery::Light({.top = {0.16f, 0.20f, 0.42f, 1},
                    .horizon = {0.95f, 0.62f, 0.42f, 1},
                    .ground = {0.30f, 0.24f, 0.22f, 1},
                    .ambient = {0.36f, 0.30f, 0.34f, 1},
                    .sunEuler = {38, 35, 0},
                    .sunColor = {1.0f, 0.74f, 0.50f, 1},
                    .sunIntensity = 1.1f,
                    .fog = true,
                    .fogColor = {0.85f, 0.62f, 0.50f, 1},
                    .fogDensity = 0.004f});
    ArenaLook look = MirrorLook();
    Arena arena = BuildArena(look);

    GameObject* playerSpawn = GameObject::Create("PlayerSpawn");
    playerSpawn->transform().SetPosition(kPlayerStart);
    SetUpBattle(
        {BattleEnd::LastStanding, playerSpawn->transform().position(), playerSpawn->transform().rotation()});

    for (int i = 0; i < kCopies; ++i) {
        const auto at = static_cast<size_t>(kSpawnOf[i]);
        VehicleController* copy = scenery::PrepareComputerVehicle(
            "VehicleAI_" + std::to_string(i), arena.spawnPoints[at], arena.spawnYaw[at], 0.0f);
        copy->assembly().SetCopiesPlayerVehicle(true);
        copy->gameObject()->SetActive(true);
    }
}

}  // namespace game
