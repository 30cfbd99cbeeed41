#pragma once
// Surface of a collider. Two touching surfaces use the average of their values.
namespace engine {

struct PhysicMaterial {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
    // Resistance to rolling, as a lever arm: a rolling contact is opposed by up to this times
    // its normal force as a torque, so a ball or a wheel comes to rest instead of rolling on.
    float rollingFriction = 0.0f;
};

}  // namespace engine
