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
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/combat/targets_helper.h"
#include "game/menu/widget_kit.h"
#include "game/modes/computer_driver.h"
#include "game/modes/ui_element.h"
#include "game/online/net_manager.h"
#include "game/online/online_vehicle_template.h"
#include "game/online/sync_vehicle.h"
#include "game/scenes/arena_builder.h"
#include "game/scenes/battle_setup.h"
#include "game/scenes/net_chat_layout.h"
#include "game/scenes/scenery.h"
#include "game/scenes/scenery_textures.h"
#include "game/vehicle/player_driver.h"
#include "game/vehicle/vehicle_controller.h"

using namespace engine;

namespace game {

namespace {
constexpr float kGroundHalf = 150.0f;
// Players start on a ring round the centre, clear of its block and ramps and inside the cover.
constexpr float kSpawnRadius = 28.0f;
constexpr float kSpawnHeight = 1.0f;
constexpr int kSpawnSlots = 16;
constexpr float kTwoPi = 6.2831853f;

// The server's instance needs only the floor.
void Ground() {
    GameObject* ground = GameObject::Create("Ground");
    const Vector3 size{kGroundHalf * 2, 1, kGroundHalf * 2};
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>(size);
    ground->AddComponent<MeshFilter>(primitives::Box(size));
    ground->AddComponent<MeshRenderer>()->SetMaterial(
        std::make_shared<Material>(std::string("Ground"), Color{0.42f, 0.44f, 0.40f, 1}));
}

// A larger arena than the derby's, for up to 16 players: asphalt, steel walls, evening light.
ArenaLook NetLook() {
    namespace tex = scenery_textures;
    ArenaLook look;
    look.halfSize = 75.0f;
    look.wallHeight = 5.0f;
    look.floor = scenery::Textured("NetAsphalt", {0.75f, 0.75f, 0.78f, 1}, tex::Asphalt(), 0.1f);
    look.wall = scenery::Textured("NetWall", {0.62f, 0.66f, 0.72f, 1}, tex::Concrete(), 0.2f);
    look.coping = scenery::Textured("NetHazard", {1, 1, 1, 1}, tex::Hazard(), 0.3f);
    look.obstacle = scenery::Textured("NetBarrier", {0.9f, 0.78f, 0.55f, 1}, tex::Concrete(), 0.1f);
    look.ramp = scenery::Textured("NetPlanks", {0.9f, 0.9f, 0.9f, 1}, tex::Planks(), 0.15f);
    look.tower = scenery::Textured("NetTower", {0.55f, 0.55f, 0.62f, 1}, tex::Bricks(), 0.05f);
    return look;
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

// Online the battle never waits: the pause menu only opens, the exit button shows from the
// start and leaves the server, and no result ends the battle. The pause menu's exit destroys
// the player's vehicle (the vehicle hooks it when it starts) and leaves once that was seen.
void OnlineHud(UIelement& hud) {
    if (auto* registry = hud.GetComponent<TargetsHelper>()) registry->SetNetGame(true);
    GameObject* canvas = hud.Canvas();
    if (!canvas) return;
    Transform* exitMenuAt = canvas->transform().Find("PanelMenu/ButtonExitMenu");
    if (ui::Button* exitMenu = exitMenuAt ? exitMenuAt->gameObject()->GetComponent<ui::Button>() : nullptr) {
        exitMenu->onClick.RemoveAllListeners();
        Weak<UIelement> self(&hud);
        exitMenu->onClick.AddListener([self] {
            if (NetManager* net = NetManager::Current())
                net->LeaveBattle();
            else if (self)
                self->BackToGarage();
        });
    }
    if (Transform* title = canvas->transform().Find("PanelMenu/TextPause"))
        title->gameObject()->SetActive(false);
    if (Transform* exitAt = canvas->transform().Find("ButtonExit")) {
        GameObject* exit = exitAt->gameObject();
        ui::RectOf(exit)->Place({0.5f, 1}, {0, -40}, {200, 56});
        if (auto* caption = exit->GetComponentInChildren<ui::Text>(true))
            widgets::Localize(caption, widgets::Key("text_btn_exit", "Exit"));
    }
}
}  // namespace

void BuildNetScene(Scene&) {
    OnlineVehicleTemplate::Register();
    NetworkManager* net = NetworkManager::Current();
    if (net && net->isServer()) {
        GameObject* light = GameObject::Create("Directional Light");
        light->transform().SetRotation(math::Euler(50, -30, 0));
        light->AddComponent<Light>();
        Ground();
        return;
    }
    scenery::Light({.top = {0.16f, 0.24f, 0.48f, 1},
                    .horizon = {0.92f, 0.66f, 0.46f, 1},
                    .ground = {0.32f, 0.30f, 0.30f, 1},
                    .ambient = {0.36f, 0.34f, 0.40f, 1},
                    .sunEuler = {24, -60, 0},
                    .sunColor = {1.0f, 0.82f, 0.62f, 1},
                    .sunIntensity = 1.0f,
                    .fog = true,
                    .fogColor = {0.80f, 0.66f, 0.56f, 1},
                    .fogDensity = 0.003f});
    BuildArena(NetLook());

    BattleParts parts = SetUpBattle({BattleEnd::Online});
    if (parts.hud) {
        OnlineHud(*parts.hud);
        BuildNetChat(*parts.hud);
    }
    SyncVehicle::onOwnerStart = StartOwnVehicle;
}

}  // namespace game
