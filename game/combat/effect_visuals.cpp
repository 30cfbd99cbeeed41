/*
 * Builds muzzle flashes and explosions from particle systems, and runs an explosion while it
 * shows. Four functions turn a size into particle settings; BuildExplosion hangs those systems, a
 * glowing ball and a point light under one inactive root. Activating that root calls
 * ExplosionEffect::OnEnable, which resets the age and restarts the particles. Update then feeds
 * the age to ShowFlash, which alone sets the ball's scale, its alpha and the light's strength.
 * Since everything restarts in OnEnable, the same object can be hidden and shown again.
 */
#include "game/combat/effect_visuals.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"

using namespace engine;

namespace game {

namespace {

// Looks tuned by eye in screenshots at battle distance.
constexpr float kFlashStartRadius = 0.4f;  // units, at size 1
constexpr float kFlashEndRadius = 1.8f;
constexpr float kLightRange = 12.0f;
constexpr float kLightIntensity = 3.0f;

ParticleSystem* AddParticles(const char* name, Transform* parent, const ParticleSettings& settings) {
    GameObject* obj = GameObject::Create(name, parent);
    auto* ps = obj->AddComponent<ParticleSystem>();
    ps->settings = settings;
    return ps;
}

// Speed and particle size scale straight with size, but the count has a fixed part so that a small
// blast still fills out: size 1 gives 60 particles, size 0.5 gives 40.
ParticleSettings Fireball(float size) {
    ParticleSettings s;
    ParticleSystem::FindPreset("explosion", s);
    s.burstCount = static_cast<int>(40 * size + 20);
    s.startSpeedMin *= size, s.startSpeedMax *= size;
    s.startSizeMin *= size, s.startSizeMax *= size;
    // Glow adds up where particles overlap: a modest alpha keeps the ball orange, not white.
    s.startColor = {1.0f, 0.55f, 0.15f, 0.45f};
    s.endColor = {0.7f, 0.12f, 0.02f, 0};
    return s;
}

ParticleSettings Debris(float size) {
    ParticleSettings s;
    s.duration = 0.1f;
    s.burstCount = static_cast<int>(18 * size + 6);
    s.startLifetimeMin = 0.8f, s.startLifetimeMax = 1.5f;
    s.startSpeedMin = 5 * size, s.startSpeedMax = 12 * size;
    s.startSizeMin = 0.08f * size + 0.06f, s.startSizeMax = 0.18f * size + 0.08f;
    s.endSizeFactor = 0.8f;
    s.startColor = {0.16f, 0.14f, 0.12f, 1};
    s.endColor = {0.1f, 0.1f, 0.1f, 0.6f};
    s.coneAngle = 70;  // thrown up and out
    s.gravity = 1;
    // Dark colours add almost nothing under additive blending, so the chips need ordinary blending
    // to show.
    s.additive = false;
    return s;
}

// Only count and speed grow with size; an ember stays equally small in a big blast. Size 1 gives
// 34.
ParticleSettings Embers(float size) {
    ParticleSettings s;
    ParticleSystem::FindPreset("sparks", s);
    s.burstCount = static_cast<int>(24 * size + 10);
    s.startSpeedMin = 4 * size, s.startSpeedMax = 11 * size;
    s.startSizeMin = 0.06f, s.startSizeMax = 0.12f;
    s.startLifetimeMin = 0.4f, s.startLifetimeMax = 0.9f;
    s.coneAngle = 90;
    return s;
}

ParticleSettings SmokeCloud(float size) {
    ParticleSettings s;
    ParticleSystem::FindPreset("smoke", s);
    // Turns the preset into a single puff: no loop and no steady rate, so all smoke comes from the
    // burst, 16 particles at size 1.
    s.looping = false;
    s.duration = 0.2f;
    s.rateOverTime = 0;
    s.burstCount = static_cast<int>(10 * size + 6);
    s.startLifetimeMin = 1.0f, s.startLifetimeMax = 1.8f;
    s.startSpeedMin = 0.8f * size, s.startSpeedMax = 2.5f * size;
    s.startSizeMin = 0.8f * size, s.startSizeMax = 1.4f * size;
    s.endSizeFactor = 2.2f;
    s.startColor = {0.22f, 0.2f, 0.18f, 0.75f};
    s.coneAngle = 180;
    s.drag = 1.5f;
    return s;
}

}  // namespace

ParticleSystem* BuildMuzzleFlash(Transform* muzzle) {
    ParticleSettings s;
    ParticleSystem::FindPreset("muzzle_flash", s);
    s.burstCount = 10;
    s.startSizeMin = 0.3f, s.startSizeMax = 0.55f;
    s.startLifetimeMin = 0.05f, s.startLifetimeMax = 0.1f;
    ParticleSystem* ps = AddParticles("MuzzleFlash", muzzle, s);
    ps->preset = "muzzle_flash";
    return ps;
}

// The search covers the object itself and its children, so an effect made of several systems needs
// just one of these on its root.
void BurstOnStart::Start() {
    for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>()) ps->Play();
}

// The root is switched off before anything is added, so OnEnable first runs when the owner shows
// the explosion, with flash, light and size already set.
GameObject* BuildExplosion(Transform* parent, float size) {
    GameObject* root = GameObject::Create("Explosion", parent);
    root->SetActive(false);  // nothing wakes before it is shown
    // Bursts go every way: the object's forward points up, so cones open upward.
    GameObject* burst = GameObject::Create("Burst", &root->transform());
    burst->transform().SetLocalRotation(math::Euler(-90, 0, 0));
    AddParticles("Fireball", &burst->transform(), Fireball(size));
    AddParticles("Debris", &burst->transform(), Debris(size));
    AddParticles("Embers", &burst->transform(), Embers(size));
    AddParticles("Smoke", &burst->transform(), SmokeCloud(size));

    auto* effect = root->AddComponent<ExplosionEffect>();
    // The particles and the light's range have the size worked in already; this copy scales only
    // the ball in ShowFlash.
    effect->size = size;
    GameObject* flash = GameObject::Create("Flash", &root->transform());
    static const auto ball = primitives::Sphere(1.0f, 16, 10);  // shared by every explosion
    flash->AddComponent<MeshFilter>(ball);
    // One material per explosion, unlike the mesh: ShowFlash changes its alpha, and a shared one
    // would make all explosions fade together.
    auto material = std::make_shared<Material>("ExplosionFlash", Color{1.0f, 0.85f, 0.45f, 0.9f});
    material->emission = Color{1.0f, 0.7f, 0.3f, 1};
    material->transparent = true;
    auto* renderer = flash->AddComponent<MeshRenderer>();
    renderer->SetMaterial(material);
    renderer->castShadows = false;
    effect->flash = flash;
    effect->flashMaterial_ = material;

    auto* light = root->AddComponent<Light>();
    light->type = LightType::Point;
    light->color = Color{1.0f, 0.7f, 0.35f, 1};
    light->range = kLightRange * size;
    light->shadows = LightShadows::None;
    effect->light = light;
    effect->lightIntensity = kLightIntensity;
    return root;
}

void ExplosionEffect::OnEnable() {
    // Upright whatever the projectile's tumble: fire and debris go up and out.
    transform()->SetRotation(math::Identity());
    age_ = 0;
    // Sets the first look at once; otherwise a second showing would begin with the faded values of
    // the last one.
    ShowFlash(0);
    for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>()) {
        // Stopping first makes a system still running from an earlier showing begin anew.
        ps->Stop(true);
        ps->Play();
    }
}

void ExplosionEffect::Update() {
    age_ += Time::deltaTime;
    // The clamp holds t at 1 once kFlashTime has passed, so the ball stays hidden and the light
    // stays at zero.
    ShowFlash(math::Clamp01(age_ / kFlashTime));
}

// t runs from 0 to 1 over the flash. Halfway, at size 1, the radius is 1.1, the alpha 0.45 and the
// light 1.5.
void ExplosionEffect::ShowFlash(float t) {
    if (flash) {
        flash->SetActive(t < 1.0f);
        const float radius = math::LerpUnclamped(kFlashStartRadius, kFlashEndRadius, t) * size;
        // The ball mesh is built with radius 1, so the scale is the radius itself.
        flash->transform().SetLocalScale(Vector3(radius));
    }
    if (flashMaterial_) flashMaterial_->color.a = 0.9f * (1.0f - t);
    if (light) light->intensity = lightIntensity * (1.0f - t);
}

}  // namespace game
