// The combat effects on screen: a tracer with sparks at its end, a muzzle flash, a rocket with
// its smoke trail, a grenade, a rocket's and a grenade's explosion and damage numbers, drawn offscreen and
// saved as combat_effects.png in the build folder for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/sdl/sdl_frontend.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/render/render_settings.h"
#include "engine/ui/canvas.h"
#include "game/combat/combat_effects.h"
#include "game/combat/effect_paths.h"
#include "game/combat/effect_visuals.h"
#include "game/combat/floating_text.h"
#include "game/combat/grenade_projectile.h"
#include "game/combat/rocket_projectile.h"
#include "game/combat/trail_instance.h"

using namespace engine;
using namespace game;

namespace {

constexpr int kW = 960, kH = 540;
constexpr float kFrame = 1.0f / 60.0f;

GameObject* Make(const char* path, Vector3 at, Quaternion rotation = math::Identity()) {
    auto tpl = Resources::Load(path);
    return tpl ? Instantiate(*tpl, at, rotation) : nullptr;
}

void Box(const char* name, Vector3 at, Vector3 size, Color color) {
    GameObject* obj = GameObject::Create(name);
    obj->transform().SetPosition(at);
    obj->AddComponent<MeshFilter>(primitives::BevelledBox(size, 0.05f));
    obj->AddComponent<MeshRenderer>()->SetMaterial(std::make_shared<Material>(name, color));
}

class CombatEffectsRender : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        RenderSettings::Reset();
        FrontendOptions o;
        o.offscreen = true;
        o.width = kW;
        o.height = kH;
        if (!frontend.Init(o)) GTEST_SKIP() << "no OpenGL context can be made on this machine";
        RegisterCombatEffects();
    }
    void TearDown() override { frontend.Shutdown(); }
    SdlFrontend frontend;
};

TEST_F(CombatEffectsRender, EffectsStandOutFromTheScene) {
    World world;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetRotation(math::Euler(50, -30, 0));
    sun->AddComponent<Light>();
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->transform().SetPosition({0, 4, -10});
    camObj->transform().LookAt({0, 1.2f, 4});
    auto* camera = camObj->AddComponent<Camera>();
    camera->isMain = true;
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<MeshFilter>(primitives::Plane({80, 80}));
    ground->AddComponent<MeshRenderer>()->SetMaterial(
        std::make_shared<Material>("ground", Color{0.42f, 0.45f, 0.36f, 1}));
    Box("Target", {3, 0.9f, 5}, {2.6f, 1.8f, 3.2f}, Color{0.35f, 0.45f, 0.6f, 1});
    Box("Shooter", {-4, 0.6f, 0}, {1.6f, 1.2f, 2.2f}, Color{0.7f, 0.4f, 0.2f, 1});

    // A rocket crossing the view high up, long enough to lay a smoke trail.
    Make(effect_paths::kRocket, {-13, 2.6f, 9}, math::Euler(-4, 95, 0));
    world.RunSeconds(0.3f, kFrame);

    // A rocket that has just burst beside the target.
    const Vector3 burstPoint{5.2f, 0.7f, 2.2f};
    GameObject* burst = Make(effect_paths::kRocket, burstPoint, math::Euler(0, -90, 0));
    world.Step(kFrame);
    burst->transform().SetPosition(burstPoint);
    burst->GetComponent<RocketProjectile>()->Explode();
    // A grenade in the air, held still for the picture.
    GameObject* grenade = Make(effect_paths::kGrenade, {-1.5f, 2.4f, 2});
    grenade->GetComponent<Rigidbody>()->SetIsKinematic(true);
    // And one that has landed behind the shooter: the wider blast.
    const Vector3 landed{-6, 0.3f, 9};
    GameObject* landedGrenade = Make(effect_paths::kGrenade, landed);
    world.Step(kFrame);
    landedGrenade->transform().SetPosition(landed);
    landedGrenade->GetComponent<GrenadeProjectile>()->Explode();
    world.RunFrames(4, kFrame);

    // A machine-gun shot: muzzle flash, tracer and sparks on the target's side.
    GameObject* muzzle = GameObject::Create("pointSpawnBullets");
    const Vector3 muzzlePoint{-3.1f, 1.0f, 0.6f}, hitPoint{1.7f, 1.1f, 4.2f};
    muzzle->transform().SetPosition(muzzlePoint);
    muzzle->transform().LookAt(hitPoint);
    ParticleSystem* flash = BuildMuzzleFlash(&muzzle->transform());
    GameObject* tracer = Make(effect_paths::kTrailBullet, muzzlePoint);
    tracer->GetComponent<TrailInstance>()->Calculate(60, muzzlePoint, hitPoint);
    Make(effect_paths::kSparkles, hitPoint);
    flash->Play();

    // Damage numbers of the explosion and of the shot.
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<ui::Canvas>();
    auto number = [&](const char* text, Vector3 at) {
        auto tpl = Resources::Load(effect_paths::kTextPopUpParent);
        GameObject* obj = Instantiate(*tpl, &canvas->transform());
        auto* floating = obj->GetComponent<FloatingText>();
        floating->SetText(text);
        Vector3 screen = camera->WorldToScreenPoint(at);
        floating->PlaceAtScreenPoint({screen.x, screen.y});
    };
    number("36", burstPoint + Vector3(0, 1.2f, 0));
    number("27", hitPoint + Vector3(0, 0.5f, 0));
    world.RunFrames(2, kFrame);
    world.Step(kFrame);
    frontend.Render(world);
    Image img = frontend.ReadFrame();
    frontend.SaveScreenshot(std::filesystem::path(BB_BINARY_DIR) / "combat_effects.png");

    // Glowing pixels: the scene itself has none this bright and warm.
    long glow = 0;
    for (size_t i = 0; i < img.rgba.size(); i += 4)
        if (img.rgba[i] > 235 && img.rgba[i + 1] > 150 && img.rgba[i + 2] < 200) ++glow;
    EXPECT_GT(glow, 400);
}

}  // namespace
