#pragma once
// Pieces the combat effects are built from: the muzzle flash weapons play on each shot, the
// explosion of rockets and grenades, and the component that plays a burst where an effect was
// placed.
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {
class GameObject;
class Light;
class Material;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

// A short flame burst along the muzzle's forward axis, played by the weapon on each shot
// (add it to the weapon's flashParticles).
engine::ParticleSystem* BuildMuzzleFlash(engine::Transform* muzzle);

// A hidden explosion under parent; it flashes and throws fire, smoke and debris when shown.
// size scales it: 1 for a rocket.
engine::GameObject* BuildExplosion(engine::Transform* parent, float size);

// Plays every particle system of its object and children once it has been placed (Start), so
// the burst comes out where the effect was created, not where its template was built.
class BurstOnStart : public engine::Component {
public:
    std::string TypeName() const override { return "BurstOnStart"; }

protected:
    void Start() override;
};

// The explosion's flash: a glowing ball that swells and fades while a light dies down; every
// showing plays the particle systems below it again.
class ExplosionEffect : public engine::Component {
public:
    static constexpr float kFlashTime = 0.35f;  // seconds
    float size = 1.0f;
    engine::GameObject* flash = nullptr;
    engine::Light* light = nullptr;
    float lightIntensity = 0;

    float age() const { return age_; }
    std::string TypeName() const override { return "ExplosionEffect"; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void ShowFlash(float t);
    float age_ = 0;
    std::shared_ptr<engine::Material> flashMaterial_;
    friend engine::GameObject* BuildExplosion(engine::Transform* parent, float size);
};

}  // namespace game
