#include "game/scenes/derby_scene.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "game/combat/targets_helper.h"
#include "game/core/save_load_data.h"
#include "game/modes/battle_hud.h"
#include "game/modes/ui_element.h"
#include "game/scenes/player_vehicle_spawn.h"

using namespace engine;

namespace game {

namespace {
constexpr float kArenaHalf = 60.0f;
constexpr float kWallHeight = 4.0f;
constexpr int kSpawnPoints = 6;

GameObject* SolidBox(const char* name, Transform* parent, Vector3 center, Vector3 size, Color color) {
    GameObject* obj = GameObject::Create(name, parent);
    obj->transform().SetPosition(center);
    obj->AddComponent<BoxCollider>(size);
    obj->AddComponent<MeshFilter>(primitives::Box(size));
    obj->AddComponent<MeshRenderer>()->SetMaterial(std::make_shared<Material>(std::string(name), color));
    return obj;
}
}  // namespace

void BuildDerbyScene(Scene&) {
    GameObject* light = GameObject::Create("Directional Light");
    light->transform().SetRotation(math::Euler(50, -30, 0));
    light->AddComponent<Light>();
    GameObject* fill = GameObject::Create("Fill Light");
    fill->transform().SetRotation(math::Euler(30, 150, 0));
    auto* fillLight = fill->AddComponent<Light>();
    fillLight->intensity = 0.35f;
    fillLight->shadows = LightShadows::None;

    // Scenery stays on layer 0: line-of-sight tests and wheel ground probes see it.
    GameObject* arena = GameObject::Create("Arena");
    SolidBox("Ground", &arena->transform(), {0, -0.5f, 0}, {kArenaHalf * 2 + 4, 1, kArenaHalf * 2 + 4},
             Color{0.45f, 0.42f, 0.36f, 1});
    const Vector3 wallX{2, kWallHeight, kArenaHalf * 2 + 4};
    const Vector3 wallZ{kArenaHalf * 2 + 4, kWallHeight, 2};
    const Color wallColor{0.55f, 0.55f, 0.6f, 1};
    SolidBox("WallEast", &arena->transform(), {kArenaHalf + 1, kWallHeight / 2, 0}, wallX, wallColor);
    SolidBox("WallWest", &arena->transform(), {-kArenaHalf - 1, kWallHeight / 2, 0}, wallX, wallColor);
    SolidBox("WallNorth", &arena->transform(), {0, kWallHeight / 2, kArenaHalf + 1}, wallZ, wallColor);
    SolidBox("WallSouth", &arena->transform(), {0, kWallHeight / 2, -kArenaHalf - 1}, wallZ, wallColor);

    // Opponents start on a ring facing the centre.
    GameObject* spawns = GameObject::Create("SpawnPoints");
    for (int i = 0; i < kSpawnPoints; ++i) {
        float angle = 360.0f * static_cast<float>(i) / kSpawnPoints + 30.0f;
        float rad = angle * math::Deg2Rad;
        GameObject* p = GameObject::Create("SpawnPoint_" + std::to_string(i), &spawns->transform());
        p->transform().SetPosition({std::sin(rad) * 40.0f, 1.0f, std::cos(rad) * 40.0f});
        p->transform().SetRotation(math::Euler(0, angle + 180.0f, 0));
    }

    GameObject* playerSpawn = GameObject::Create("PlayerSpawn");
    playerSpawn->transform().SetPosition({0, 1, -40});

    // The player's vehicle reads the current slot's vehicle file through it.
    GameObject::Create("SaveLoadData")->AddComponent<SaveLoadData>();

    // The derby ends when its opponents are gone: the double reward and the exit follow.
    if (auto* targets = BuildBattleHud()->GetComponent<TargetsHelper>()) targets->endGame = true;
    SpawnPlayerVehicle(playerSpawn->transform().position(), playerSpawn->transform().rotation());
}

}  // namespace game
