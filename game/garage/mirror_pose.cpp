/*
 * Flattens a block's node tree into a list of features in block space, reflects that list in one
 * of the block's own axes and looks for each reflected feature in the list itself. ChooseAxis
 * tries this for Y, then Z, and Mirror builds the image's pose from the chosen axis. No state is
 * kept, so the same definition and pose give the same image again.
 */
#include "game/garage/mirror_pose.h"

#include <cmath>
#include <vector>

namespace game {

namespace mirror_pose {
namespace {

using engine::Quaternion;
using engine::Vector3;

// One thing in the block's shape: where it is and, for parts that point somewhere, which way.
struct Feature {
    int kind = 0;
    Vector3 position{0};
    Vector3 direction{0};  // zero for none
    bool signed_ = false;  // a cone's tip, a wedge's slope: the direction's sign matters
};

enum Kind { kPart = 1, kCylinder, kCone, kWedgeUp, kWedgeHigh, kCollider, kPoint };

// Letters other than 'x' and 'z' mean y.
Vector3 AxisVector(char axis) {
    return axis == 'x' ? Vector3(1, 0, 0) : axis == 'z' ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
}

// Walks the tree depth first, handing the composed pose down, so that features of nested nodes can
// be compared in one space.
void Collect(const NodeDef& node, const Pose& parent, std::vector<Feature>& out) {
    const Pose pose = parent * Pose{node.position, node.rotation};
    for (const MeshPartDef& part : node.mesh) {
        const Vector3 at = pose.position + pose.rotation * part.position;
        const Quaternion turn = pose.rotation * part.rotation;
        using P = MeshPartDef::Primitive;
        switch (part.primitive) {
            case P::Cylinder:
                out.push_back({kCylinder, at, turn * AxisVector(part.axis), false});
                break;
            case P::Cone:
                out.push_back({kCone, at, turn * AxisVector(part.axis), true});
                break;
            case P::Wedge:
                // One direction would leave the wedge free to turn about it, so up and along are
                // recorded as two features.
                out.push_back({kWedgeUp, at, turn * Vector3(0, 1, 0), true});
                out.push_back({kWedgeHigh, at, turn * Vector3(1, 0, 0), true});
                break;
            default:
                // Other primitives count by position alone; their turn and size are not compared.
                out.push_back({kPart, at, Vector3(0), false});
        }
    }
    for (const ColliderDef& c : node.colliders)
        out.push_back({kCollider, pose.position + pose.rotation * c.center, Vector3(0), false});
    for (const NodeDef& child : node.children) Collect(child, pose, out);
}

Vector3 Reflect(Vector3 v, MirrorAxis axis) {
    if (axis == MirrorAxis::Y)
        v.y = -v.y;
    else
        v.z = -v.z;
    return v;
}

bool Matches(const Feature& a, const Feature& b) {
    if (a.kind != b.kind || engine::math::Distance(a.position, b.position) > kFeatureTolerance) return false;
    // The tolerance serves as a cosine margin too: 1 - 0.01 = 0.99 lets directions differ by about
    // 8 degrees. Unsigned features such as cylinders also match when the axis points the opposite
    // way.
    const float along = glm::dot(a.direction, b.direction);
    const float length = glm::length(a.direction) * glm::length(b.direction);
    if (length < 1e-6f) return true;
    return (a.signed_ ? along : std::fabs(along)) >= length * (1.0f - kFeatureTolerance);
}

}  // namespace

bool IsSymmetric(const BlockDefinition& block, MirrorAxis axis) {
    std::vector<Feature> features;
    Collect(block.root, Pose{}, features);
    for (const Pose& point : block.ConnectionPoses())
        features.push_back({kPoint, point.position, point.rotation * Vector3(-1, 0, 0), true});
    for (const Feature& f : features) {
        const Feature image{f.kind, Reflect(f.position, axis), Reflect(f.direction, axis), f.signed_};
        bool found = false;
        // A feature lying on the plane may match itself, and a block without features counts as
        // symmetric.
        for (const Feature& other : features)
            if (Matches(image, other)) {
                found = true;
                break;
            }
        if (!found) return false;
    }
    return true;
}

MirrorAxis ChooseAxis(const BlockDefinition& block) {
    if (IsSymmetric(block, MirrorAxis::Y)) return MirrorAxis::Y;
    if (IsSymmetric(block, MirrorAxis::Z)) return MirrorAxis::Z;
    return MirrorAxis::Y;
}

Pose Mirror(const Pose& local, MirrorAxis axis) {
    const Quaternion& q = local.rotation;
    // Reflecting in the root's x gives (w, x, -y, -z) for the root's reflection on both sides;
    // the reflection in the block's own axis then comes back as a half turn about the other.
    const Quaternion reflected(q.w, q.x, -q.y, -q.z);
    const Quaternion halfTurn = axis == MirrorAxis::Y ? Quaternion(0, 0, 0, 1)   // about z
                                                      : Quaternion(0, 0, 1, 0);  // about y
    // Example for axis Y: a block at x = 2 with no turn goes to x = -2 with a half turn about z,
    // so its own -X, which pointed to -x, now points to +x.
    Vector3 p = local.position;
    p.x = -p.x;
    return {p, engine::math::Normalize(reflected * halfTurn)};
}

bool CrossesCentrePlane(Vector3 centre, Vector3 halfExtents, Quaternion rotation) {
    const Vector3 ax = rotation * Vector3(halfExtents.x, 0, 0);
    const Vector3 ay = rotation * Vector3(0, halfExtents.y, 0);
    const Vector3 az = rotation * Vector3(0, 0, halfExtents.z);
    // Half the turned box's width along x. A box with half extents 0.5 reaches 0.5 unturned but
    // about 0.71 when turned 45 degrees about z.
    const float reach = std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x);
    return centre.x - reach < -kCentrePlaneTolerance && centre.x + reach > kCentrePlaneTolerance;
}

}  // namespace mirror_pose

}  // namespace game
