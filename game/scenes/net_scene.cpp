#include "game/scenes/net_scene.h"

#include <cmath>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/net/network_identity.h"
#include "engine/net/network_manager.h"
#include "engine/physics/box_collider.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "game/modes/computer_driver.h"
#include "game/online/online_vehicle_template.h"
#include "game/online/sync_vehicle.h"
#include "game/scenes/battle_setup.h"
#include "game/vehicle/player_driver.h"
#include "game/vehicle/vehicle_controller.h"

using namespace engine;

namespace game {

namespace {
constexpr float kGroundHalf = 150.0f;
constexpr float kSpawnRadius = 20.0f;  // players start on a ring round the centre
constexpr float kSpawnHeight = 1.0f;
constexpr int kSpawnSlots = 16;
constexpr float kTwoPi = 6.2831853f;

void Ground() {
    GameObject* ground = GameObject::Create("Ground");
    const Vector3 size{kGroundHalf * 2, 1, kGroundHalf * 2};
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>(size);
    ground->AddComponent<MeshFilter>(primitives::Box(size));
    ground->AddComponent<MeshRenderer>()->SetMaterial(
        std::make_shared<Material>(std::string("Ground"), Color{0.42f, 0.44f, 0.40f, 1}));
}

// The owner's vehicle: the player's own, placed on the ring by its identity number; the HUD's
// auto-battle switch hands it to the computer driver.
void StartOwnVehicle(VehicleController& vc) {
    vc.SetDriver(std::make_unique<PlayerDriver>());
    vc.SetStandIn(std::make_unique<ComputerDriver>());
    const auto* id = vc.gameObject()->GetComponent<NetworkIdentity>();
    const int slot = id ? static_cast<int>(id->netId() % kSpawnSlots) : 0;
    const float angle = kTwoPi * static_cast<float>(slot) / kSpawnSlots;
    const Vector3 at{kSpawnRadius * std::sin(angle), kSpawnHeight, kSpawnRadius * std::cos(angle)};
    vc.transform()->SetPositionAndRotation(at, math::Euler(0, angle * 57.29578f + 180.0f, 0));
}
}  // namespace

void BuildNetScene(Scene&) {
    OnlineVehicleTemplate::Register();
    GameObject* light = GameObject::Create("Directional Light");
    light->transform().SetRotation(math::Euler(50, -30, 0));
    light->AddComponent<Light>();
    Ground();
    NetworkManager* net = NetworkManager::Current();
    if (net && net->isServer()) return;

    SetUpBattle({BattleEnd::Online});
    SyncVehicle::onOwnerStart = StartOwnVehicle;
}

}  // namespace game
