/*
 * Tests placed blocks against each other and against the directions their kinds allow, using only
 * the block definitions. CollidersOf flattens a block's node tree into colliders in vehicle space,
 * and CentreOf gives the point to test against another block's list through InsideAny.
 * DirectionProblem stands apart and looks at the rotation alone.
 */
#include "game/core/vehicle_overlap.h"

#include <cmath>

namespace game::vehicle_overlap {

namespace {
// Walks the node tree depth first, carrying the pose built up from the parents. An inactive child
// is skipped with its whole subtree; the active flag of the root itself is not tested.
void Collect(const NodeDef& node, const Pose& pose, std::vector<PlacedCollider>& out) {
    for (const ColliderDef& c : node.colliders) {
        PlacedCollider placed;
        placed.shape = c.shape;
        placed.center = pose.position + pose.rotation * c.center;
        placed.rotation = pose.rotation;
        // Signs are dropped so that mirrored sizes still have an extent: a size of (2, -4, 1)
        // gives half extents (1, 2, 0.5).
        placed.halfExtents = glm::abs(c.size) / 2.0f;
        placed.radius = std::fabs(c.radius);
        placed.halfHeight = std::fabs(c.height) / 2.0f;
        // Turns the axis letter into a vector index; a letter other than x or z counts as y.
        placed.axis = c.axis == 'x' ? 0 : c.axis == 'z' ? 2 : 1;
        out.push_back(placed);
    }
    for (const NodeDef& child : node.children)
        if (child.active) Collect(child, pose * Pose{child.position, child.rotation}, out);
}
}  // namespace

engine::Vector3 CentreOf(const BlockDefinition& def, engine::Vector3 position, engine::Quaternion rotation) {
    // Without a named placement node, or when the name is not found, a default Pose stands in for
    // it.
    const Pose node = def.correctPos.empty() ? Pose{} : def.NodePose(def.correctPos).value_or(Pose{});
    return position + rotation * node.position;
}

std::vector<PlacedCollider> CollidersOf(const BlockDefinition& def, engine::Vector3 position,
                                        engine::Quaternion rotation) {
    std::vector<PlacedCollider> out;
    Collect(def.root, Pose{position, rotation}, out);
    return out;
}

bool Inside(engine::Vector3 point, const PlacedCollider& c) {
    // Undoing the collider's rotation puts the point in its own axes, so a turned box can be
    // tested one axis at a time.
    const engine::Vector3 local = glm::inverse(c.rotation) * (point - c.center);
    // Shrinks the shape on each side: a half extent of 0.5 counts as inside only below 0.48, and
    // one of 0.02 or less contains no point.
    const float t = kSurfaceTolerance;
    switch (c.shape) {
        case ColliderDef::Shape::Box:
            return std::fabs(local.x) < c.halfExtents.x - t && std::fabs(local.y) < c.halfExtents.y - t &&
                   std::fabs(local.z) < c.halfExtents.z - t;
        case ColliderDef::Shape::Sphere:
            return glm::length(local) < c.radius - t;
        case ColliderDef::Shape::Cylinder: {
            engine::Vector3 radial = local;
            // With the component along the axis removed, the length left is the distance from the
            // axis. The ends are flat and tested separately.
            radial[c.axis] = 0;
            return std::fabs(local[c.axis]) < c.halfHeight - t && glm::length(radial) < c.radius - t;
        }
    }
    return false;
}

// A block without colliders contains no point, so an empty list gives false.
bool InsideAny(engine::Vector3 point, const std::vector<PlacedCollider>& colliders) {
    for (const PlacedCollider& c : colliders)
        if (Inside(point, c)) return true;
    return false;
}

std::optional<std::string> DirectionProblem(const BlockDefinition& def, engine::Quaternion rotation) {
    if (!def.limitRot) return std::nullopt;
    const engine::Vector3 euler = engine::math::EulerAngles(rotation);
    const char* axes = "xyz";
    // Axes are checked in the order x, y, z and the first one out of tolerance is reported. With a
    // limit of 90, an angle of 94 passes and 96 is refused.
    for (int i = 0; i < 3; ++i) {
        if (def.limRot[i] == BlockDefinition::kNoLimit) continue;
        // As the garage measures it: no wrapping, so 0 is not met by 359.9.
        if (std::fabs(def.limRot[i] - euler[i]) > kDirectionTolerance)
            return std::string("turned ") + axes[i] + " " +
                   std::to_string(static_cast<int>(std::lround(euler[i]))) + " where its kind stands at " +
                   std::to_string(static_cast<int>(def.limRot[i]));
    }
    return std::nullopt;
}

}  // namespace game::vehicle_overlap
