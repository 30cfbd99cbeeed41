#pragma once
// A thrown grenade: a physical body that explodes when it comes within reach of the ground or
// after its fuse.
#include "engine/core/component.h"
#include "game/combat/projectile_launch.h"

namespace engine {
class Rigidbody;
}

namespace game {

class GrenadeProjectile : public engine::Component {
public:
    // Called by the launcher right after it instantiated the grenade at the muzzle; the
    // launcher throws body() at the next physics step.
    void Launch(const ProjectileLaunch& launch);
    engine::Rigidbody* body() const;
    void Explode();  // a second call does nothing
    bool exploded() const { return dest_; }
    const ProjectileLaunch& launch() const { return launch_; }

    std::string TypeName() const override { return "Grenage"; }

private:
    ProjectileLaunch launch_;
    bool dest_ = false;
};

}  // namespace game
