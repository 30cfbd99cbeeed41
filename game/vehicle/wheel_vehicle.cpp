/*
 * Links a simulated wheel to the part the player sees. Start records the visible part's resting
 * place, and Update then copies the physical wheel's turn and eases its z offset onto that part
 * while the wheel object is active. WheelStart and WheelForNet are the two ways to set the block
 * up: the first makes it a moving body joined to the vehicle, the second strips its joints and
 * bodies.
 */
#include "game/vehicle/wheel_vehicle.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/fixed_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"

using namespace engine;

namespace game {

namespace {
void DisableBoxCollider(GameObject& block) {
    if (auto* box = block.GetComponent<BoxCollider>()) box->SetEnabled(false);
}
}  // namespace

void WheelVehicle::Start() {
    // A track measures from its upper part, a wheel from its mesh. Update reuses the stored x and
    // y, so only z moves.
    Transform* visible = TRACK ? wheelTop : meshWheel;
    if (visible) startWheelPos = visible->localPosition();
    wheelPosZ = startWheelPos.z;
}

Rigidbody* WheelVehicle::WheelBody() const {
    return colliderWheel ? colliderWheel->GetComponent<Rigidbody>() : nullptr;
}

void WheelVehicle::Update() {
    if (!colliderWheel || !colliderWheel->activeSelf()) return;
    Transform& phys = colliderWheel->transform();
    // The share of the gap closed this frame: 0.2 at 0.02 s, all of it from 0.1 s on. The clamp
    // keeps a long frame from overshooting.
    const float follow = math::Clamp(Time::deltaTime * 10.0f, 0.0f, 1.0f);
    const Vector3 physEuler = phys.localEulerAngles();
    if (!TRACK && !Hover && meshWheel) {
        Vector3 e = meshWheel->localEulerAngles();
        meshWheel->SetLocalEulerAngles({e.x, e.y, -physEuler.z});
        wheelPosZ += (phys.localPosition().z - wheelPosZ) * follow;
        meshWheel->SetLocalPosition({startWheelPos.x, startWheelPos.y, wheelPosZ});
    } else if (TRACK) {
        if (!WheelTrackRot.empty() && WheelTrackRot.front()) {
            // All rollers take their x and y angles from the first one, and their turn from the
            // single physical wheel.
            Vector3 first = WheelTrackRot.front()->localEulerAngles();
            for (Transform* roller : WheelTrackRot)
                if (roller) roller->SetLocalEulerAngles({first.x, first.y, -physEuler.z});
        }
        wheelPosZ += (phys.localPosition().z - wheelPosZ) * follow;
        if (wheelTop) wheelTop->SetLocalPosition({startWheelPos.x, startWheelPos.y, wheelPosZ});
    }
}

void WheelVehicle::WheelStart(Rigidbody* rig) {
    DisableBoxCollider(*gameObject());
    if (colliderWheel) colliderWheel->SetActive(true);
    if (auto* own = GetComponent<Rigidbody>()) own->SetIsKinematic(false);
    // A null joint is skipped, so the block then moves as a free body, not tied to rig.
    if (fixedJoint) fixedJoint->SetConnectedBody(rig);
}

void WheelVehicle::WheelForNet() {
    DisableBoxCollider(*gameObject());
    if (colliderWheel) {
        // The hinge is removed before the body it works on. The wheel object itself stays active.
        if (auto* hinge = colliderWheel->GetComponent<HingeJoint>()) engine::Destroy(hinge);
        if (auto* body = colliderWheel->GetComponent<Rigidbody>()) engine::Destroy(body);
        colliderWheel->SetActive(true);
    }
    if (fixedJoint) engine::Destroy(fixedJoint);
    // Clears the pointer so that later code, such as WheelStart, does not use the destroyed joint.
    fixedJoint = nullptr;
    if (auto* own = GetComponent<Rigidbody>()) engine::Destroy(own);
    SetEnabled(false);
}

void WheelVehicle::Inspect(Inspector& out) const {
    out.Field("powerWheel", powerWheel);
    out.Field("TRACK", TRACK);
    out.Field("Hover", Hover);
    out.Field("wheelActive", colliderWheel != nullptr && colliderWheel->activeSelf());
}

}  // namespace game
