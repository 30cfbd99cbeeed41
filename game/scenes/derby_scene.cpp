/*
 * Puts the derby together: light, arena, the shared battle parts, then four computer vehicles
 * handed to a spawner that is kept inactive until its fields are filled. The arena's spawn points
 * and yaws place the computer vehicles, while the player starts from a fixed point. The light is
 * set up before SetUpBattle, whose options object looks for the sun by name.
 */
#include "game/scenes/derby_scene.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "game/modes/ai_spawn.h"
#include "game/modes/derby_level_caption.h"
#include "game/modes/ui_element.h"
#include "game/scenes/arena_looks.h"
#include "game/scenes/battle_setup.h"
#include "game/scenes/scenery.h"
#include "game/vehicle/vehicle_controller.h"

using namespace engine;

namespace game {

namespace {
// Sizes kSpawnOf and bounds the loop that fills the spawner. The values in kSpawnOf index
// arena.spawnPoints, so they must stay below kArenaSpawnPoints.
constexpr int kPreparedVehicles = 4;
// Which spawn points the prepared vehicles take: index 3, the level-0 opponent, faces the
// player across the arena.
constexpr int kSpawnOf[kPreparedVehicles] = {1, 4, 5, 0};
// Matches kArenaSpawnRing and kArenaSpawnHeight by value only: 40 units from the centre, 1 up. A
// change of the ring does not move the player.
const Vector3 kPlayerStart{0, 1, -40};
}  // namespace

void BuildDerbyScene(Scene&) {
    scenery::Light({.top = {0.20f, 0.42f, 0.78f, 1},
                    .horizon = {0.78f, 0.84f, 0.90f, 1},
                    .ground = {0.40f, 0.38f, 0.34f, 1},
                    .ambient = {0.34f, 0.36f, 0.42f, 1},
                    .sunEuler = {48, -35, 0},
                    .sunColor = {1.0f, 0.96f, 0.88f, 1},
                    .sunIntensity = 1.05f,
                    .fog = true,
                    .fogColor = {0.76f, 0.82f, 0.88f, 1},
                    .fogDensity = 0.0035f});
    Arena arena = BuildArena(DerbyLook());

    GameObject* playerSpawn = GameObject::Create("PlayerSpawn");
    playerSpawn->transform().SetPosition(kPlayerStart);

    const BattleParts battle = SetUpBattle(
        {BattleEnd::LastStanding, playerSpawn->transform().position(), playerSpawn->transform().rotation()});
    // Which level this is, at the top of the screen.
    if (GameObject* canvas = battle.hud ? battle.hud->Canvas() : nullptr)
        AddDerbyLevelLabel(canvas, {0.5f, 1}, {0, -24}, 22);

    // The spawner wakes them once it starts, named after the derby level.
    GameObject* spawner = GameObject::Create("AISpawn");
    spawner->SetActive(false);  // fields first
    auto* spawn = spawner->AddComponent<AISpawn>();
    spawn->ModDerby = true;
    for (int i = 0; i < kPreparedVehicles; ++i) {
        // Vehicle 0 goes to point 1, vehicle 1 to point 4, vehicle 2 to point 5 and vehicle 3 to
        // point 0; points 2 and 3 get no computer vehicle.
        const int at = kSpawnOf[i];
        VehicleController* vehicle = scenery::PrepareComputerVehicle(
            "VehicleAI_" + std::to_string(i), arena.spawnPoints[static_cast<size_t>(at)],
            arena.spawnYaw[static_cast<size_t>(at)], 0.0f);
        // The place in this list equals i, the number in the vehicle's name and the index into
        // kSpawnOf, so the order of appending matters.
        spawn->vehicleControllsAI.emplace_back(vehicle);
    }
    // Switched on last, once ModDerby and the four vehicles are in place; an earlier start could
    // find the list empty.
    spawner->SetActive(true);
}

}  // namespace game
