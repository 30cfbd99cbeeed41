/*
 * Averages the block centres into a ground-level resting place that the marker approaches frame by
 * frame, or jumps the marker to a given point and aligns the body's centre of mass.
 */
#include "game/vehicle/vehicle_centre_marker.h"

#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "game/vehicle/vehicle_blocks.h"

using namespace engine;

namespace game {

void VehicleCentreMarker::Start() {
    if (marker_) target_ = marker_->position();
}

void VehicleCentreMarker::Update(const VehicleBlocks& blocks) {
    if (blocks.count() < 2) return;
    const Vector3 sum = blocks.SumOfCentres();
    const float n = static_cast<float>(blocks.count());
    // Block centres summing to x 6 over 4 blocks give 1.5; height is dropped.
    target_ = Vector3(sum.x / n, 0, sum.z / n);
}

void VehicleCentreMarker::Glide(float deltaTime) {
    if (!marker_) return;
    const Vector3 at = marker_->position();
    if (math::Distance(at, target_) >= 1e-5f)
        marker_->SetPosition(math::MoveTowards(at, target_, kSpeed * deltaTime));
}

void VehicleCentreMarker::Place(Vector3 world, Rigidbody* body) {
    if (!marker_) return;
    marker_->SetPosition(world);
    const Vector3 local = marker_->localPosition();
    // Read after the move, because the body takes root-local coordinates.
    if (body) body->SetCenterOfMass({local.x, 0, local.z});
}

}  // namespace game
