#pragma once
// A homing rocket: flies under its own drive, turns toward its target every physics step and
// explodes on contact along its launch direction or when its life time runs out.
#include <optional>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/math/math.h"
#include "game/combat/projectile_launch.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace game {

class RocketProjectile : public engine::Component {
public:
    static constexpr float kSpeedFactor = 0.25f;     // of startSpeed
    static constexpr float kBaseSpeed = 30.0f;       // units per second
    static constexpr float kTurnPerStep = 0.8f;      // degrees per physics step, each axis
    static constexpr float kAimBelowCentre = -0.5f;  // target's local height that still climbs
    static constexpr float kContactReach = 1.0f;     // units along the launch direction
    static constexpr float kPushPerMass = 1.0f / 5.0f;
    static constexpr float kReplayedPushPerMass = 1.0f / 6.0f;
    static constexpr float kRemoveAfterExplosion = 2.0f;  // seconds
    static constexpr float kPuffSpacing = 0.25f;          // units between smoke puffs

    float startSpeed = 80.0f;  // flight speed is startSpeed × 0.25 + 30 units per second
    float lifeTime = 4.0f;     // seconds until it explodes by itself
    float radiusForce = 3.0f;  // explosion radius
    engine::GameObject* rocketMesh = nullptr;
    engine::GameObject* explosion = nullptr;
    engine::GameObject* trail = nullptr;
    engine::ParticleSystem* trailSmoke = nullptr;  // puffed along the path, under trail
    engine::AudioClipPtr clipExplode;

    // Called by the launcher right after it instantiated the rocket at the muzzle.
    void Launch(const ProjectileLaunch& launch);
    void Explode();  // a second call does nothing
    bool exploded() const { return dest_; }
    const ProjectileLaunch& launch() const { return launch_; }
    float speed() const { return startSpeed * kSpeedFactor + kBaseSpeed; }
    engine::Vector3 launchDirection() const { return dir_; }

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "Rrojectile"; }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    engine::Routine ExplodeAfterLifeTime();
    void TurnTowardTarget();
    std::optional<engine::Vector3> ContactAhead() const;
    void PuffSmokeAlong(float distance);

    ProjectileLaunch launch_;
    bool dest_ = false;
    engine::Vector3 dir_{0, 0, 1};
    engine::AudioSource* audio_ = nullptr;
};

}  // namespace game
