#pragma once
// How a force or torque given to a body changes its motion.
#include <cstdint>

namespace engine {

enum class ForceMode {
    Force,           // continuous, over the step, divided by mass
    Acceleration,    // continuous, over the step, independent of mass
    Impulse,         // instant, divided by mass
    VelocityChange,  // instant, independent of mass
};

// Axes a body may not move or turn along (world axes), as bit flags.
enum RigidbodyConstraints : uint32_t {
    ConstraintsNone = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

// Whether a query sees trigger colliders.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class Transform;

// The part of the scene a ray sees besides its layers: only the colliders under `within`, and
// none under `past` (a shooter's own vehicle, say). Null sees everything.
struct RayScope {
    const Transform* within = nullptr;
    const Transform* past = nullptr;
};

}  // namespace engine
