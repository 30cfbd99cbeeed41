#pragma once
// Where a block's mirror image stands: across the cabin's centre plane (the vehicle root's
// local x = 0), as the same kind. A rotation cannot reflect, so the image is the block
// reflected in the root's x and then in one of its own axes across which its shape is
// symmetric: the image keeps its mount (its own -X) mirrored and looks like the reflection.
#include "engine/math/math.h"
#include "game/core/block_definition.h"

namespace game {

enum class MirrorAxis { Y, Z };  // the block's own axis whose reflection undoes its shape's

namespace mirror_pose {

inline constexpr float kFeatureTolerance = 0.01f;  // units: shape parts count as the same
// A placement box that reaches this far over the centre plane meets its own image.
inline constexpr float kCentrePlaneTolerance = 0.01f;  // units

// Y when the block's parts are symmetric across its own y = 0 (it then mirrors like a left
// block placed by hand: a wheel faces out), else Z when they are across z = 0, else Y.
MirrorAxis ChooseAxis(const BlockDefinition& block);
bool IsSymmetric(const BlockDefinition& block, MirrorAxis axis);

// A pose in the vehicle root's local space, mirrored.
Pose Mirror(const Pose& local, MirrorAxis axis);

// The placement box (centre and half extents in root space, turned by rotation) reaches
// across the centre plane: the block and its image would overlap.
bool CrossesCentrePlane(engine::Vector3 centre, engine::Vector3 halfExtents, engine::Quaternion rotation);

}  // namespace mirror_pose

}  // namespace game
