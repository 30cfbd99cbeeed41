#pragma once
// A small battle (or garage) scene for vehicle tests: data folder in a temp directory,
// in-memory preferences, a main camera whose root carries a fake HUD (or a fake garage
// menu), the target registry, a flat static ground and helpers that write a vehicle file
// and assemble a vehicle root from it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/platform.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/camera.h"
#include "game/combat/targets_helper.h"
#include "game/core/block_catalog.h"
#include "game/core/block_links.h"
#include "game/core/connection_point.h"
#include "game/core/save_arr_vehicle.h"
#include "game/core/save_load_data.h"
#include "game/vehicle/vehicle_controller.h"
#include "game/vehicle/vehicle_hud.h"
#include "game/vehicle/vehicle_root_template.h"
#include "support/game_test_environment.h"
#include "support/test_drivers.h"

using namespace game;

namespace vehicle_test {

using namespace engine;

class FakeHud : public Component, public VehicleHud {
public:
    std::map<HudButton, float> held;
    bool nitroShown = false;
    std::string speedText, recoveryText;
    bool respawnShown = true;
    std::function<void()> respawn;
    std::vector<std::function<void()>> exitActions;
    VehicleController* player = nullptr;
    int menuCalls = 0;

    float ButtonValue(HudButton b) const override {
        auto it = held.find(b);
        return it == held.end() ? 0.0f : it->second;
    }
    void ShowNitroButton(bool show) override { nitroShown = show; }
    void SetSpeedText(const std::string& t) override { speedText = t; }
    void SetRecoveryText(const std::string& t) override { recoveryText = t; }
    void ShowRespawnButton(bool show) override { respawnShown = show; }
    void SetRespawnAction(std::function<void()> a) override { respawn = std::move(a); }
    void AddExitMenuAction(std::function<void()> a) override { exitActions.push_back(std::move(a)); }
    void SetPlayerVehicle(VehicleController* v) override { player = v; }
    VehicleController* PlayerVehicle() const override { return player; }
    void TogglePauseMenu() override { ++menuCalls; }
};

class FakeMenu : public Component, public GarageMenuHooks {
public:
    bool garageButtonShown = true;
    int hides = 0;
    void ShowGarageButton(bool show) override {
        garageButtonShown = show;
        if (!show) ++hides;
    }
};

inline SaveArrVehicle StarterRecord() {
    auto text = Resources::LoadText("VehicleStart/Vehicle_start");
    auto r = SaveArrVehicle::FromJson(text.value_or(""));
    return r.ok() ? r.value() : SaveArrVehicle{};
}

// Drive of one ordinary wheel as the catalogue sets it (0 if the kind is missing).
inline int OrdinaryDrive() {
    auto def = BlockCatalog::Find("Wheel_ordinary");
    return def.ok() && (*def)->wheel ? (*def)->wheel->powerWheel : 0;
}

class VehicleScene : public ::testing::Test {
protected:
    // garage: the camera root carries the garage menu instead of the HUD.
    void Build(bool garage) {
        Random::generator().Seed(1);

        GameObject* cam = GameObject::Create("Main Camera");
        cam->AddComponent<Camera>()->isMain = true;
        if (garage)
            menu = cam->AddComponent<FakeMenu>();
        else
            hud = cam->AddComponent<FakeHud>();
        GameObject* sl = GameObject::Create("SaveLoad");
        data = sl->AddComponent<SaveLoadData>();
        targets = GameObject::Create("Targets")->AddComponent<TargetsHelper>();
    }
    void SetUp() override { Build(false); }

    GameObject* Ground(float top = 0, Vector3 size = Vector3(400, 1, 400)) {
        GameObject* g = GameObject::Create("Ground");
        g->transform().SetPosition(Vector3(0, top - size.y * 0.5f, 0));
        g->AddComponent<BoxCollider>(size);
        return g;
    }

    void WriteVehicle(const SaveArrVehicle& r) { ASSERT_TRUE(data->SaveData(r)); }

    VehicleController* Spawn(Vector3 at = Vector3(0, 2, 0), Quaternion rot = math::Identity()) {
        GameObject* root = VehicleRootTemplate::Build();
        root->transform().SetPositionAndRotation(at, rot);
        auto* v = root->GetComponent<VehicleController>();
        test_drivers::Player(*v);
        return v;
    }

    // A stand-in for the player's vehicle that only carries its name: the HUD names it, and
    // the registry credits the hits it fired.
    VehicleController* StandInPlayer(const std::string& name = "PlayerVehicle") {
        auto* v = GameObject::Create(name)->AddComponent<VehicleController>();
        v->SetEnabled(false);
        test_drivers::Player(*v);
        hud->player = v;
        return v;
    }

    // Runs frames until the vehicle is assembled (or the routine gave up).
    bool Assemble(VehicleController* v, int maxFrames = 200) {
        Weak<VehicleController> w(v);
        for (int i = 0; i < maxFrames && w && !w->assembly().figuresReady() && !w->assembly().failed(); ++i)
            world.RunFrames(1);
        return w && w->assembly().figuresReady();
    }

    GameTestEnvironment env{"bb-vehicle"};
    World world;
    FakeHud* hud = nullptr;
    FakeMenu* menu = nullptr;
    SaveLoadData* data = nullptr;
    TargetsHelper* targets = nullptr;
};

}  // namespace vehicle_test
