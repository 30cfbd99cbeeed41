// Aiming: the turret turns toward a target inside its cone and back to its rest pose
// otherwise, a few degrees per frame; the aiming window decides whether it may fire.
#include <cmath>

#include "engine/core/transform.h"
#include "game/combat/gun_vehicle.h"
#include "game/vehicle/sync_vehicle_fire.h"

using namespace engine;

namespace game {

bool GunVehicle::FollowOnlineTarget() {
    auto* sync = dynamic_cast<SyncVehicleFire*>(syncVehicle_.get());
    if (!sync) return true;
    const std::string name = sync->TargetName();
    if (name == tempNameTarget_) return true;
    if (name.empty()) {
        tempTarget_ = nullptr;
        tempNameTarget_.clear();
        return false;
    }
    GameObject* found = sync->FindVehicle(name);
    if (!found) return false;  // not registered yet: try again next frame
    tempNameTarget_ = name;
    tempTarget_ = found;
    return true;
}

// A mounted turret points along its block's down axis; the cone opens around it.
bool GunVehicle::InCone(Vector3 local) const {
    if (!(local.y > -kConeFar && local.y < -kConeNear)) return false;
    const float half = std::abs(local.y) / kConeWidthDivisor;
    return std::abs(local.x) < half && std::abs(local.z) < half;
}

void GunVehicle::Aim() {
    if (RemoteCopy() && !FollowOnlineTarget()) return;
    inSight_ = false;
    Transform& self = *transform();
    GameObject* target = tempTarget_.get();
    bool inCone = false;
    Vector3 targetPos{0};
    if (target) {
        targetPos = target->transform().position();
        // The remote copy follows its owner's aim, wherever that lies.
        inCone = RemoteCopy() || InCone(self.InverseTransformPoint(targetPos));
    }

    Quaternion desired;
    if (inCone) {
        desired = math::LookRotation(math::Normalized(targetPos - self.position()));
        const float window = IsLauncher(kind()) ? kSightWindowLauncher : kSightWindowGun;
        if (parts_.turn) inSight_ = std::abs(parts_.turn->InverseTransformPoint(targetPos).x) < window;
        speedRotGun_ = kAimTurnSpeed;
    } else {
        desired = math::LookRotation(-self.up());
        const bool nearlyHome = parts_.turn && parts_.turn->localEulerAngles().x >= kRestNearPitch;
        speedRotGun_ = nearlyHome ? kRestTurnSpeedNear : kRestTurnSpeed;
        // Only the turning angle stays: whatever else crept in goes back to rest.
        if (parts_.barrel) parts_.barrel->SetLocalEulerAngles({parts_.barrel->localEulerAngles().x, 0, 0});
        if (parts_.turn) parts_.turn->SetLocalEulerAngles({parts_.turn->localEulerAngles().x, 0, kRestRoll});
    }
    TurnToward(desired);
}

void GunVehicle::TurnToward(Quaternion desired) {
    const Vector3 aim = math::EulerAngles(desired);
    rotXGunRotate_ = math::MoveTowardsAngle(rotXGunRotate_, aim.x, speedRotGun_);
    rotYGunRotate_ = math::MoveTowardsAngle(rotYGunRotate_, aim.y, speedRotGun_);
    if (parts_.barrel) {
        const Vector3 e = parts_.barrel->eulerAngles();
        const float lift = kind() == WeaponKind::Grenade ? kGrenadeBarrelLift : 0.0f;  // a lobbed shot
        parts_.barrel->SetEulerAngles({rotXGunRotate_ - lift, e.y, e.z});
    }
    if (parts_.turn) {
        const Vector3 e = parts_.turn->eulerAngles();
        parts_.turn->SetEulerAngles({e.x, rotYGunRotate_, e.z});
    }
}

}  // namespace game
