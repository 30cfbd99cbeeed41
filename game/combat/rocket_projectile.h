#pragma once
// A homing rocket: flies under its own drive, turns toward its target every physics step and
// explodes on contact along its launch direction or when its life time runs out.
#include "engine/core/component.h"
#include "game/combat/projectile_launch.h"

namespace game {

class RocketProjectile : public engine::Component {
public:
    // Called by the launcher right after it instantiated the rocket at the muzzle.
    void Launch(const ProjectileLaunch& launch);
    void Explode();  // a second call does nothing
    bool exploded() const { return dest_; }
    const ProjectileLaunch& launch() const { return launch_; }

    std::string TypeName() const override { return "Rrojectile"; }

private:
    ProjectileLaunch launch_;
    bool dest_ = false;
};

}  // namespace game
