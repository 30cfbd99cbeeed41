#pragma once
// A small battle scene for weapon tests: a main camera whose root carries a HUD that has
// loaded a battle scene, a canvas for damage numbers, a shooter vehicle root whose
// controller never starts (it only answers what its weapons ask: switches, energy, speed,
// who drives it), weapon blocks built from the catalogue on its front, and a target: a
// vehicle root with one block on the vehicle layer. The combat effects are test templates
// that write down every copy made of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/combat/effect_paths.h"
#include "game/combat/floating_text.h"
#include "game/combat/grenade_projectile.h"
#include "game/combat/gun_vehicle.h"
#include "game/combat/rocket_projectile.h"
#include "game/combat/trail_instance.h"
#include "game/core/connection_point.h"
#include "game/core/vehicle_figures.h"
#include "game/vehicle/block_template_builder.h"
#include "game/vehicle/vehicle_controller.h"
#include "game/vehicle/vehicle_hud.h"
#include "support/game_test_environment.h"
#include "support/test_drivers.h"
#include "support/weapon_entry.h"

namespace weapon_test {

using namespace engine;
using namespace game;

class BattleHud : public Component, public VehicleHud {
public:
    bool battleScene = true;
    GameObject* canvas = nullptr;
    float ButtonValue(HudButton) const override { return 0; }
    void ShowNitroButton(bool) override {}
    void SetSpeedText(const std::string&) override {}
    void SetRecoveryText(const std::string&) override {}
    void ShowRespawnButton(bool) override {}
    void SetRespawnAction(std::function<void()>) override {}
    void AddExitMenuAction(std::function<void()>) override {}
    void SetPlayerVehicle(VehicleController*) override {}
    VehicleController* PlayerVehicle() const override { return nullptr; }
    void TogglePauseMenu() override {}
    bool BattleSceneLoaded() const override { return battleScene; }
    GameObject* DamageNumberCanvas() const override { return canvas; }
};

// Turns a block so that it hangs on the top of the vehicle facing forward: its outward -X up,
// its down axis (-Y, where a turret points at rest) forward, as the starter vehicle's turret.
inline Quaternion TurretOnTop() {
    return math::LookRotation(Vector3(1, 0, 0), Vector3(0, 0, -1));
}
// A close-combat block on the front: its outward -X forward.
inline Quaternion BladeInFront() {
    return math::Euler(0, 90, 0);
}

class WeaponScene : public ::testing::Test {
protected:
    void SetUp() override {
        Random::InitState(7);
        BlockTemplateBuilder::Register();
        RegisterEffect(effect_paths::kTrailBullet, "TrailBullet",
                       [](GameObject* o) { o->AddComponent<TrailInstance>(); });
        RegisterEffect(effect_paths::kSparkles, "Sparkles", [](GameObject*) {});
        RegisterEffect(effect_paths::kRocket, "Rocket",
                       [](GameObject* o) { o->AddComponent<RocketProjectile>(); });
        RegisterEffect(effect_paths::kGrenade, "Grenade", [](GameObject* o) {
            o->AddComponent<BoxCollider>(Vector3(0.2f));
            o->AddComponent<Rigidbody>()->SetMass(1);
            o->AddComponent<GrenadeProjectile>();
        });
        RegisterEffect(effect_paths::kTextPopUpParent, "TextPopUpParent", [](GameObject* o) {
            ui::RectOf(o);
            o->AddComponent<FloatingText>();
        });

        camera = GameObject::Create("Main Camera");
        camera->AddComponent<Camera>()->isMain = true;
        camera->transform().SetPosition(Vector3(0, 4, -8));
        hud = camera->AddComponent<BattleHud>();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<ui::Canvas>();
        ui::RectOf(canvas);
        hud->canvas = canvas;

        shooterRoot = GameObject::Create("Vehicle");
        shooterRoot->transform().SetPosition(Vector3(0, 0, 0));
        shooterBody = shooterRoot->AddComponent<Rigidbody>();
        shooterBody->SetMass(100);
        shooterBody->SetIsKinematic(true);
        shooterAudio = shooterRoot->AddComponent<AudioSource>();
        shooter = shooterRoot->AddComponent<VehicleController>();
        shooter->SetEnabled(false);
        test_drivers::Player(*shooter);
        GiveEnergy(1000);
    }

    void TearDown() override {
        for (const char* path : {effect_paths::kTrailBullet, effect_paths::kSparkles, effect_paths::kRocket,
                                 effect_paths::kGrenade, effect_paths::kTextPopUpParent})
            Resources::RegisterTemplate(path, [](Transform*) { return static_cast<GameObject*>(nullptr); });
    }

    void RegisterEffect(const char* path, const char* name, std::function<void(GameObject*)> fill) {
        Resources::RegisterTemplate(path, [this, name, fill](Transform* parent) {
            GameObject* o = GameObject::Create(name, parent);
            fill(o);
            made.emplace_back(o);
            return o;
        });
    }

    // Copies made of one effect so far.
    std::vector<GameObject*> Made(const std::string& name) const {
        std::vector<GameObject*> out;
        for (const auto& w : made)
            if (GameObject* o = w.get(); o && o->name() == name) out.push_back(o);
        return out;
    }
    int Count(const std::string& name) const { return static_cast<int>(Made(name).size()); }

    // Full energy of `energy`, no recovery: the energy only changes when weapons spend it.
    void GiveEnergy(float energy) {
        VehicleFigures f;
        f.energy = energy;
        f.recovery = 0;
        shooter->stats().ApplyAssembly(f, false);
    }

    // A weapon block of the catalogue on the shooter, at a local position, with its
    // components as assembly leaves them.
    GunVehicle* Mount(const char* asset, Vector3 local = Vector3(0, 1, 0), Quaternion rot = TurretOnTop()) {
        auto tpl = BlockTemplateBuilder::Load(asset);
        EXPECT_TRUE(tpl) << asset;
        if (!tpl) return nullptr;
        GameObject* block = Instantiate(*tpl, &shooterRoot->transform());
        block->transform().SetLocalPosition(local);
        block->transform().SetLocalRotation(rot);
        auto* cp = block->GetComponent<ConnectionPoint>();
        if (cp) {
            cp->blockHP = 100;
            cp->vehicle = shooter;
        }
        return block->GetComponent<GunVehicle>();
    }

    // A target vehicle: a root with one block (strength hp, 2 units wide) on the vehicle layer.
    GameObject* Target(Vector3 at, int hp = 100000, bool computer = true) {
        GameObject* root = GameObject::Create("Target");
        root->transform().SetPosition(at);
        auto* v = root->AddComponent<VehicleController>();
        v->SetEnabled(false);
        test_drivers::DriveAs(*v, computer, false);
        GameObject* block = GameObject::Create("Block_x1", &root->transform());
        block->SetLayer(kVehicleLayer);
        block->AddComponent<BoxCollider>(Vector3(2));
        auto* cp = block->AddComponent<ConnectionPoint>();
        cp->blockHP = hp;
        cp->vehicle = v;
        targetBlock = cp;
        return root;
    }

    // Scenery between shooter and target.
    GameObject* Wall(Vector3 at) {
        GameObject* wall = GameObject::Create("Wall");
        wall->transform().SetPosition(at);
        wall->AddComponent<BoxCollider>(Vector3(6, 6, 0.5f));
        return wall;
    }

    GameTestEnvironment env{"bb-weapons"};
    World world;
    GameObject* camera = nullptr;
    BattleHud* hud = nullptr;
    GameObject* shooterRoot = nullptr;
    Rigidbody* shooterBody = nullptr;
    AudioSource* shooterAudio = nullptr;
    VehicleController* shooter = nullptr;
    ConnectionPoint* targetBlock = nullptr;
    std::vector<Weak<GameObject>> made;
};

}  // namespace weapon_test
