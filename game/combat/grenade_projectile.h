#pragma once
// A thrown grenade: a physical body that explodes when it comes within reach of the ground or
// after its fuse.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "game/combat/projectile_launch.h"

namespace engine {
class AudioSource;
class Rigidbody;
}  // namespace engine

namespace game {

class GrenadeProjectile : public engine::Component {
public:
    static constexpr float kFuse = 4.0f;         // seconds from launch
    static constexpr float kGroundReach = 1.0f;  // units straight down, scenery only
    static constexpr float kPushPerMass = 1.0f / 8.0f;
    static constexpr float kRemoveAfterExplosion = 2.0f;  // seconds

    float radiusForce = 15.0f;                     // explosion radius
    std::vector<engine::GameObject*> grenadeMesh;  // visible parts
    engine::GameObject* explosion = nullptr;
    engine::AudioClipPtr clipExplode;

    // Called by the launcher right after it instantiated the grenade at the muzzle; the
    // launcher throws body() at the next physics step.
    void Launch(const ProjectileLaunch& launch);
    engine::Rigidbody* body() const;
    void Explode();  // a second call does nothing
    bool exploded() const { return dest_; }
    const ProjectileLaunch& launch() const { return launch_; }

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "Grenage"; }

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine ExplodeAfterFuse();

    ProjectileLaunch launch_;
    bool dest_ = false;
    engine::AudioSource* audio_ = nullptr;
};

}  // namespace game
