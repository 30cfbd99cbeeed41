#pragma once
// Surface of a collider. Two touching surfaces use the average of their values.
namespace engine {

struct PhysicMaterial {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
};

}  // namespace engine
