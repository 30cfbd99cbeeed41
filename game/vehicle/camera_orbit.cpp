/*
 * Every late update puts the rig on the followed object, turns the joystick deflection into angle
 * steps, settles the zoom distance, then the yaw and pitch, and last slides the camera back along
 * the pitch pivot's axis. Turning comes before placing because the sweep for scenery runs along
 * the pivot's new direction. The angles live in camAngleX and camAngleZ and are written to the
 * pivots, not read back. Without a target nothing moves; a missing pivot, pad or camera drops just
 * its own part.
 */
#include "game/vehicle/camera_orbit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/vehicle/vehicle_driving.h"
#include "game/vehicle/vehicle_hud.h"
#include "game/vehicle/virtual_joystick.h"

namespace m = engine::math;

namespace game {

void CameraOrbit::Start() {
    myTransform = transform();
    myTransform->SetRotation(m::Identity());
    // BuildCameraRig hangs the camera at this same half distance, 7 for its maxDistance of 14, so
    // the view does not slide at the start.
    currentDistance = maxDistance * 0.5f;
    camPivot[0] = myTransform->childCount() > 0 ? myTransform->GetChild(0) : nullptr;
    camPivot[1] = camPivot[0] && camPivot[0]->childCount() > 0 ? camPivot[0]->GetChild(0) : nullptr;
    if (engine::Camera* main = engine::Camera::main()) cam = main->transform();
    if (VehicleHud* hud = VehicleHud::Find()) inputGas = dynamic_cast<engine::Component*>(hud);
    // camAngleX is the yaw and camAngleZ the pitch, whatever their letters say; the pivots get the
    // same values below, about y and x.
    camAngleX = -35;
    camAngleZ = 20;
    if (camPivot[1]) camPivot[1]->SetLocalEulerAngles({20, 0, 0});
    if (camPivot[0]) camPivot[0]->SetLocalEulerAngles({0, -35, 0});
}

bool CameraOrbit::GasHeld() const {
    auto* hud = dynamic_cast<VehicleHud*>(inputGas.get());
    return hud && hud->ButtonValue(HudButton::Gas) != 0;
}

void CameraOrbit::LateUpdate() {
    engine::GameObject* target = playerTarget.get();
    if (!target) return;
    const float dt = engine::Time::deltaTime;
    const VirtualJoystick* pad = RotationJoystick.get();
    const engine::Vector3 deflection = pad ? pad->InputDirection : engine::Vector3(0);
    // The step in degrees for this frame: a deflection of 1 at sensitivity 150 over 0.02 s gives
    // 3.
    mouseX = deflection.x * mouseSensitivity * dt;
    mouseY = deflection.z * mouseSensitivity * dt;
    Zoom();
    Turn();
    myTransform->SetPosition(target->transform().position());
    if (cam) {
        // Eases a tenth of the way in a 0.02 s frame, so from 7 towards 10 gives 7.3; the clamp
        // stops frames longer than 0.2 s from overshooting.
        const float t = m::Clamp01(5.0f * dt);
        float behind = m::Lerp(-cam->localPosition().z, currentDistance, t);
        // Pulled in at once, never through the wall; back out at the usual pace.
        behind = std::min(behind, ClearDistance(currentDistance));
        cam->SetLocalPosition(engine::Vector3(0, 0, -behind));
    }
}

float CameraOrbit::ClearDistance(float wanted) const {
    const engine::Transform* pivot = camPivot[1];
    if (!pivot) return wanted;
    engine::RaycastHit hit;
    // Scenery only: the vehicle itself and the others may come between.
    if (!engine::Physics::SphereCast(pivot->position(), kClearance, -pivot->forward(), hit, wanted,
                                     VehicleDriving::kNotVehicles, engine::QueryTriggerInteraction::Ignore))
        return wanted;
    // Scenery met at 0.2 still leaves the camera 0.5 behind the pivot.
    return std::max(hit.distance, kNearestDistance);
}

void CameraOrbit::Zoom() {
    if (engine::Input::touchCount() != 2) {
        // One notch forward is 0.1 on the axis and brings the camera 0.5 closer.
        const float wheel = engine::Input::mouseScrollDelta().y * kWheelAxisPerNotch;
        currentDistance = m::Clamp(currentDistance + wheel * -5.0f, minDistance, maxDistance);
        return;
    }
    const engine::Touch first = engine::Input::GetTouch(0);
    const engine::Touch second = engine::Input::GetTouch(1);
    firstTouchPrevPos = first.position - first.deltaPosition;
    secondTouchPrevPos = second.position - second.deltaPosition;
    touchesPrevPosDifference = glm::length(firstTouchPrevPos - secondTouchPrevPos);
    touchesCurPosDifference = glm::length(first.position - second.position);
    // How far the fingers moved relative to each other; the two gaps only decide the direction.
    // Fingers parting by 30 bring the camera 0.3 closer, and equal gaps change nothing.
    const float moved = glm::length(first.deltaPosition - second.deltaPosition) * 0.01f;
    if (touchesPrevPosDifference > touchesCurPosDifference) currentDistance += moved;
    if (touchesPrevPosDifference < touchesCurPosDifference) currentDistance -= moved;
    currentDistance = m::Clamp(currentDistance, minDistance, maxDistance);
}

void CameraOrbit::Turn() {
    // Tracking stays on after the gas is released, until the pad is deflected; the pad wins when
    // both happen in one frame.
    if (engine::Input::GetAxis("Vertical") > 0 || GasHeld()) trackingCam = true;
    const VirtualJoystick* pad = RotationJoystick.get();
    const bool padDeflected = pad && glm::length(pad->InputDirection) > 0;
    if (padDeflected) {
        camAngleX += mouseX;
        camAngleZ -= mouseY;
        if (camPivot[0]) camPivot[0]->SetLocalEulerAngles({0, camAngleX, 0});
        trackingCam = false;
    } else if (trackingCam) {
        const float targetYaw = playerTarget->transform().eulerAngles().y;
        // Takes the shorter way round: from 350 to a target at 10 this gives 20, not -340. It also
        // copes with a camAngleX that has grown past a full turn.
        float d = m::Repeat(targetYaw - camAngleX, 360.0f);  // [0, 360)
        if (d > 180.0f) d -= 360.0f;                         // (-180, 180]
        camAngleX += d * m::Clamp01(5.0f * engine::Time::deltaTime);
        if (camPivot[0]) camPivot[0]->SetLocalEulerAngles({0, camAngleX, 0});
    }
    // Tracking leaves the pitch alone, so just the pad moves it, within these limits.
    camAngleZ = m::Clamp(camAngleZ, LimitRotDownZ, LimitRotTopZ);
    if (camPivot[1]) camPivot[1]->SetLocalEulerAngles({camAngleZ, 0, 0});
}

void CameraOrbit::Inspect(engine::Inspector& out) const {
    out.Field("currentDistance", currentDistance);
    out.Field("camAngleX", camAngleX);
    out.Field("camAngleZ", camAngleZ);
    out.Field("trackingCam", trackingCam);
}

}  // namespace game
