// What every shot must pass and what it costs: the kind's switch, the cooldown, the energy,
// the line of sight; and what it leaves behind: recoil and the online report.
#include <limits>

#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/combat/gun_vehicle.h"
#include "game/vehicle/sync_vehicle_fire.h"
#include "game/vehicle/vehicle_controller.h"

using namespace engine;

namespace game {

bool GunVehicle::SwitchOn() const {
    VehicleController* v = vehicle();
    if (!v) return false;
    const FireSwitches& sw = v->controls().fire;
    switch (kind()) {
        case WeaponKind::Machine:
            return sw.machine;
        case WeaponKind::Sniper:
            return sw.sniper;
        case WeaponKind::Rocket:
            return sw.rocket;
        case WeaponKind::Grenade:
            return sw.grenade;
        case WeaponKind::CloseCombat:
            break;
    }
    return true;  // blades have no switch
}

bool GunVehicle::InLineOfSight() const {
    GameObject* target = tempTarget_.get();
    if (!target) return false;
    const Vector3 from = parts_.muzzle ? parts_.muzzle->position() : transform()->position();
    const Vector3 to = target->transform().position();
    if (Physics::Linecast(from, to, 1u << kSceneryLayer)) return false;
    // A turret behind its own cabin holds fire rather than shoot through it.
    const VehicleController* v = vehicle_.get();
    if (!v) return true;
    const Vector3 line = to - from;
    return !Physics::Raycast(RayScope{v->transform(), nullptr}, from, line, math::Magnitude(line),
                             1u << kVehicleLayer);
}

bool GunVehicle::ReadyToFire(bool needsSight) const {
    VehicleController* v = vehicle();
    if (!v || !inSight_ || !tempTarget_) return false;
    if (fireRateTemp_ > 0 || v->stats().outOfEnergy()) return false;
    // The ray last: most frames a gun is cooling down and needs none.
    return !needsSight || InLineOfSight();
}

// The last shot may overdraw: the vehicle then latches out of energy on its next frame.
void GunVehicle::SpendEnergy() {
    if (VehicleController* v = vehicle())
        v->stats().SetEnergy(static_cast<float>(v->stats().energy()) -
                             static_cast<float>(entry().powerConsumption));
}

void GunVehicle::StartCooldown() {
    fireRateTemp_ = entry().fireRate > 0 ? 1.0f / entry().fireRate : std::numeric_limits<float>::infinity();
}

void GunVehicle::ApplyRecoil() {
    if (recoilForce_ <= 0) return;
    VehicleController* v = vehicle();
    if (Rigidbody* body = rigVehicle_.get(); body && v)
        body->AddForce(-v->transform()->forward() * recoilForce_, ForceMode::Impulse);
    recoilForce_ = 0;
}

void GunVehicle::ReportShot(int machine, int rocket, int grenade) const {
    if (!netController_) return;
    if (auto* sync = dynamic_cast<SyncVehicleFire*>(syncVehicle_.get()))
        sync->SendFireGun(machine, rocket, grenade);
}

bool GunVehicle::NearMainCamera() const {
    Camera* cam = Camera::main();
    return cam && math::Distance(transform()->position(), cam->transform()->position()) <= kReplayReach;
}

}  // namespace game
