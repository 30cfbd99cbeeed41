/*
 * Moves a remote vehicle by its owner's reports instead of by controls. The first usable report
 * places the vehicle directly; from then on each Drive call lets RemotePlacement take one step
 * from the last placement toward the newest report. The size of that step also gives the displayed
 * speed.
 */
#include "game/online/network_driver.h"

#include "engine/core/inspector.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/online/sync_vehicle.h"
#include "game/vehicle/vehicle_controller.h"
#include "game/vehicle/vehicle_controls.h"

using namespace engine;

namespace game {

namespace {
// Compares a squared length: a unit rotation gives 1 and passes, an all-zero one gives 0 and
// counts as not reported yet.
bool Reported(Quaternion q) {
    return q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w > 0.25f;
}
}  // namespace

void NetworkDriver::OnVehicleStart(VehicleController& vehicle) {
    // Gives position() the starting place until the first report arrives.
    placement_.position = vehicle.transform()->position();
    placement_.rotation = vehicle.transform()->rotation();
}

void NetworkDriver::Drive(VehicleController& vehicle, VehicleControls& controls) {
    controls.throttle = 0;
    controls.steering = 0;
    controls.booster = false;
    Rigidbody* body = vehicle.GetComponent<Rigidbody>();
    if (!placed_) {
        // A copy has no earlier place to smooth from: it appears where its owner first reported.
        if (!Reported(reports_.SyncRotCar.get())) return;
        placement_.position = reports_.SyncPosCar.get();
        placement_.rotation = math::Normalize(reports_.SyncRotCar.get());
        placed_ = true;
        vehicle.transform()->SetPositionAndRotation(placement_.position, placement_.rotation);
        // Returns before the slide is computed, so the jump to the first place does not show up as
        // speed.
        return;
    }
    const Vector3 before = placement_.position;
    Camera* cam = Camera::main();
    // Without a main camera the distance counts as 0.
    const float cameraDistance = cam ? math::Distance(before, cam->transform()->position()) : 0.0f;
    placement_ = RemotePlacement::Step(placement_, reports_.SyncPosCar.get(), reports_.SyncSpeedCar.get(),
                                       reports_.SyncRotCar.get(), cameraDistance);
    slide_ = placement_.position - before;
    // Measured per call, not per second: a step of 0.2 units shows as 20.
    observedSpeed_ = math::Magnitude(slide_) * kSpeedPerFrameDistance;
    // A kinematic body is moved through physics; otherwise the transform is set directly.
    if (body && body->isKinematic()) {
        body->MovePosition(placement_.position);
        body->MoveRotation(placement_.rotation);
    } else {
        vehicle.transform()->SetPositionAndRotation(placement_.position, placement_.rotation);
    }
}

void NetworkDriver::Inspect(Inspector& out) const {
    out.Field("driver", std::string("network"));
    out.Field("observedSpeed", observedSpeed_);
}

}  // namespace game
