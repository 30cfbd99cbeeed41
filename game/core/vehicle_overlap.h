#pragma once
// The garage's placement rule on a vehicle record, without a scene. The garage asks the
// physics whether a block's placement box meets another block's colliders; without a scene
// the rule is kept to what it surely refuses: a block whose placement centre (its placement
// node) lies inside a collider of another block stands in that block. A block whose kind fixes
// a direction must stand in it, within kDirectionTolerance degrees on each fixed axis.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "game/core/block_definition.h"

namespace game {

// One collider of a placed block, in vehicle space.
struct PlacedCollider {
    ColliderDef::Shape shape = ColliderDef::Shape::Box;
    engine::Vector3 center{0};
    engine::Quaternion rotation{1, 0, 0, 0};
    engine::Vector3 halfExtents{0};  // box
    float radius = 0, halfHeight = 0;
    int axis = 1;  // cylinder: along which local axis
};

namespace vehicle_overlap {

inline constexpr float kDirectionTolerance = 5.0f;  // degrees, as the garage allows
// A centre this close to a collider's surface does not count: written positions are rounded
// to two decimals.
inline constexpr float kSurfaceTolerance = 0.02f;  // units

// The placement centre of a block of `def` standing at `position`, turned by `rotation`.
engine::Vector3 CentreOf(const BlockDefinition& def, engine::Vector3 position, engine::Quaternion rotation);
// The colliders of a block of `def` so placed (nodes that start inactive have none).
std::vector<PlacedCollider> CollidersOf(const BlockDefinition& def, engine::Vector3 position,
                                        engine::Quaternion rotation);
bool Inside(engine::Vector3 point, const PlacedCollider& collider);
bool InsideAny(engine::Vector3 point, const std::vector<PlacedCollider>& colliders);
// Why a block of `def` turned by `rotation` may not stand so, or nothing.
std::optional<std::string> DirectionProblem(const BlockDefinition& def, engine::Quaternion rotation);

}  // namespace vehicle_overlap

}  // namespace game
