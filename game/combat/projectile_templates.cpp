// The rocket and the grenade as launchers find them: "PrefEffects/Rocket", "PrefEffects/Grenade".
#include <memory>

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "game/combat/combat_templates.h"
#include "game/combat/effect_visuals.h"
#include "game/combat/grenade_projectile.h"
#include "game/combat/rocket_projectile.h"

using namespace engine;

namespace game::combat_templates {

namespace {

constexpr float kRocketRadius = 0.09f;  // units
constexpr float kRocketLength = 0.7f;
constexpr float kRocketExplosionSize = 1.0f;
constexpr float kGrenadeRadius = 0.16f;  // units
constexpr float kGrenadeMass = 1.0f;     // the throw force of launchers is tuned to it
constexpr float kGrenadeExplosionSize = 1.8f;
constexpr int kIgnoreRaycastLayer = 2;  // weapons' rays and the ground probe pass through it

// The default black emission means the paint gives off no light of its own.
std::shared_ptr<Material> Paint(const char* name, Color color, Color emission = Color::Black()) {
    auto m = std::make_shared<Material>(name, color);
    m->emission = emission;
    return m;
}

// Position and rotation are relative to the parent, so a part follows whatever it is attached to.
// It gets a mesh and a renderer but no collider, which keeps it purely visual.
GameObject* Part(const char* name, Transform* parent, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m,
                 Vector3 position, Quaternion rotation = math::Identity()) {
    GameObject* obj = GameObject::Create(name, parent);
    obj->transform().SetLocalPosition(position);
    obj->transform().SetLocalRotation(rotation);
    obj->AddComponent<MeshFilter>(std::move(mesh));
    obj->AddComponent<MeshRenderer>()->SetMaterial(std::move(m));
    return obj;
}

// Meshes are shared by every copy: a launcher may fire several a second.
struct RocketMeshes {
    std::shared_ptr<Mesh> body = primitives::Cylinder(kRocketRadius, kRocketLength, 12);
    std::shared_ptr<Mesh> nose = primitives::Cone(kRocketRadius, 0.22f, 12);
    // 0.02 thick, 0.36 across and 0.18 along the rocket. The plate passes right through the body,
    // whose diameter is 0.18, and sticks out 0.09 on each side.
    std::shared_ptr<Mesh> fin = primitives::Box({0.02f, kRocketRadius * 4, 0.18f});
    std::shared_ptr<Mesh> exhaust = primitives::Sphere(kRocketRadius * 1.1f, 10, 6);
};
struct GrenadeMeshes {
    std::shared_ptr<Mesh> shell = primitives::Sphere(kGrenadeRadius, 14, 10);
    // The radius of 0.1664 is just above the shell's 0.16, so the band shows as a thin raised ring
    // instead of vanishing inside the sphere.
    std::shared_ptr<Mesh> band = primitives::Cylinder(kGrenadeRadius * 1.04f, kGrenadeRadius * 0.5f, 14);
};

// The meshes and paints are created on the first call and then reused, so changing one of these
// materials through one rocket would recolour them all.
GameObject* RocketMesh(Transform* parent) {
    static const RocketMeshes meshes;
    static const auto body = Paint("RocketBody", Color{0.85f, 0.85f, 0.8f, 1});
    static const auto nose = Paint("RocketNose", Color{0.9f, 0.2f, 0.1f, 1});
    static const auto glow = Paint("RocketGlow", Color{1.0f, 0.7f, 0.3f, 1}, Color{1.0f, 0.55f, 0.15f, 1});
    GameObject* mesh = GameObject::Create("rocket_mesh", parent);
    const Quaternion alongZ = math::Euler(90, 0, 0);  // primitives stand along Y
    Part("Body", &mesh->transform(), meshes.body, body, {0, 0, 0}, alongZ);
    // The body reaches from -0.35 to 0.35 along Z. The nose sits at 0.46, half its own 0.22 length
    // beyond the front end; a change of that length must also change the 0.11 here.
    Part("Nose", &mesh->transform(), meshes.nose, nose, {0, 0, kRocketLength * 0.5f + 0.11f}, alongZ);
    // Centred at -0.25, the plates cover -0.34 to -0.16 and so end just before the tail at -0.35.
    for (float roll : {45.0f, 135.0f})  // two crossed plates: four fins
        Part("Fin", &mesh->transform(), meshes.fin, nose, {0, 0, -kRocketLength * 0.5f + 0.1f},
             math::Euler(0, 0, roll));
    Part("Exhaust", &mesh->transform(), meshes.exhaust, glow, {0, 0, -kRocketLength * 0.5f});
    return mesh;
}

// Smoke and flame each start from a named preset and override some fields, so whatever is not set
// here follows the preset.
GameObject* RocketTrail(Transform* parent) {
    GameObject* trail = GameObject::Create("trail", parent);
    trail->transform().SetLocalPosition({0, 0, -kRocketLength * 0.5f});
    trail->transform().SetLocalRotation(math::Euler(0, 180, 0));  // blown out backwards
    ParticleSettings smoke;
    ParticleSystem::FindPreset("smoke", smoke);
    smoke.rateOverTime = 0;  // the rocket puffs it along its path
    // The longest puff lives 1.4 s, so this cap leaves room for about 428 puffs a second before it
    // is reached.
    smoke.maxParticles = 600;
    smoke.startLifetimeMin = 0.8f, smoke.startLifetimeMax = 1.4f;
    smoke.startSpeedMin = 0.3f, smoke.startSpeedMax = 1.0f;
    smoke.startSizeMin = 0.45f, smoke.startSizeMax = 0.6f;
    smoke.endSizeFactor = 4.0f;
    smoke.startColor = {0.42f, 0.42f, 0.42f, 0.8f};
    smoke.endColor = {0.65f, 0.65f, 0.65f, 0};
    // SmokeOf finds this child by its name, so the two strings must stay the same.
    auto* smokeSystem = GameObject::Create("Smoke", &trail->transform())->AddComponent<ParticleSystem>();
    smokeSystem->settings = smoke;
    smokeSystem->preset = "smoke";
    ParticleSettings flame;
    ParticleSystem::FindPreset("booster_flame", flame);
    flame.startColor = {1.0f, 0.85f, 0.4f, 1};
    flame.startSizeMin = 0.3f, flame.startSizeMax = 0.45f;
    auto* flameSystem = GameObject::Create("Flame", &trail->transform())->AddComponent<ParticleSystem>();
    flameSystem->settings = flame;
    flameSystem->preset = "booster_flame";
    // The flame is started here, while the smoke system is only set up and handed to the rocket.
    flameSystem->Play();
    return trail;
}

// Gives null when the child or its particle system is missing.
ParticleSystem* SmokeOf(GameObject* trail) {
    Transform* smoke = trail->transform().Find("Smoke");
    return smoke ? smoke->gameObject()->GetComponent<ParticleSystem>() : nullptr;
}

}  // namespace

// Builds the whole object under one root and hands its parts to RocketProjectile through plain
// pointers. Unlike the grenade, the rocket gets no collider and no Rigidbody here.
GameObject* BuildRocket(Transform* parent) {
    GameObject* root = GameObject::Create("Rocket", parent);
    root->SetLayer(kIgnoreRaycastLayer);
    auto* audio = root->AddComponent<AudioSource>();
    // 1 makes the sound fully positional, so it depends on where the listener is.
    audio->spatialBlend = 1;
    auto* rocket = root->AddComponent<RocketProjectile>();
    rocket->rocketMesh = RocketMesh(&root->transform());
    rocket->trail = RocketTrail(&root->transform());
    rocket->trailSmoke = SmokeOf(rocket->trail);
    rocket->explosion = BuildExplosion(&root->transform(), kRocketExplosionSize);
    rocket->clipExplode = AudioClips::Get("explosion_rocket");
    // The earlier SetLayer reached only the root. This call has to stay after the last child is
    // added, or the weapons' rays could meet parts left on another layer.
    root->SetLayerRecursively(kIgnoreRaycastLayer);
    return root;
}

// The root carries the collider and the Rigidbody, and the visible parts hang below it, so they
// tumble with the body as physics moves it.
GameObject* BuildGrenade(Transform* parent) {
    static const GrenadeMeshes meshes;
    static const auto shell = Paint("GrenadeShell", Color{0.25f, 0.32f, 0.15f, 1});
    static const auto band = Paint("GrenadeBand", Color{0.9f, 0.75f, 0.1f, 1}, Color{0.5f, 0.35f, 0.0f, 1});
    GameObject* root = GameObject::Create("Grenade", parent);
    root->SetLayer(kIgnoreRaycastLayer);
    auto* audio = root->AddComponent<AudioSource>();
    audio->spatialBlend = 1;
    root->AddComponent<SphereCollider>(kGrenadeRadius);
    auto* body = root->AddComponent<Rigidbody>();
    body->SetMass(kGrenadeMass);
    auto* grenade = root->AddComponent<GrenadeProjectile>();
    // Both visible parts go into the list, so the projectile can reach the grenade's look apart
    // from its explosion.
    grenade->grenadeMesh.push_back(Part("Shell", &root->transform(), meshes.shell, shell, {0, 0, 0}));
    grenade->grenadeMesh.push_back(
        Part("Band", &root->transform(), meshes.band, band, {0, 0, 0}, math::Euler(90, 0, 0)));
    // The explosion is a child of the grenade, so it goes wherever the grenade goes until
    // something detaches it.
    GameObject* explosion = BuildExplosion(&root->transform(), kGrenadeExplosionSize);
    explosion->SetName("explosion");
    grenade->explosion = explosion;
    grenade->clipExplode = AudioClips::Get("explosion_grenade");
    // Last for the same reason as in BuildRocket: it has to cover the shell, the band and the
    // explosion too.
    root->SetLayerRecursively(kIgnoreRaycastLayer);
    return root;
}

}  // namespace game::combat_templates
