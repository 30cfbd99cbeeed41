// The weapon's frame and physics step: finding its vehicle, then aiming and firing in the
// game's order.
#include "game/combat/gun_vehicle.h"

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "game/vehicle/sync_vehicle_fire.h"
#include "game/vehicle/vehicle_controller.h"
#include "game/vehicle/vehicle_hud.h"

using namespace engine;

namespace game {

// Drives the weapon through each frame and physics step. Update first binds it to the vehicle at
// the root of its hierarchy; on later frames it aims, lets the kind's method try a shot and runs
// the cooldown down. Shots leave a grenade body or a recoil figure behind, which FixedUpdate turns
// into forces. The helpers here are shared by the firing code, which must expect a null vehicle
// once it is pending destruction.
VehicleController* GunVehicle::vehicle() const {
    VehicleController* v = vehicle_.get();
    return v && !v->IsPendingDestroy() ? v : nullptr;
}

bool GunVehicle::FindVehicle() {
    GameObject* root = transform()->root()->gameObject();
    auto* v = root->GetComponent<VehicleController>();
    // Nothing is stored yet, so Update simply tries again next frame.
    if (!v) return false;
    vehicle_ = v;
    // Without a sync component netController_ stays false, so RemoteCopy() is false and the weapon
    // fires for itself.
    if (SyncVehicleFire* sync = SyncVehicleFire::On(*root)) {
        netController_ = true;
        syncVehicle_ = dynamic_cast<Component*>(sync);
        isLocalPlayer_ = sync->IsLocalPlayer();
    }
    rigVehicle_ = root->GetComponent<Rigidbody>();
    VehicleHud* hud = VehicleHud::Find();
    if (hud && hud->BattleSceneLoaded()) myAudio_ = root->GetComponent<AudioSource>();
    if (!entry().sndFire.empty()) fireClip_ = AudioClips::Get(entry().sndFire);
    return true;
}

bool GunVehicle::ShooterIsComputer() const {
    VehicleController* v = vehicle();
    return v && v->IsComputerDriven() && !v->IsPlayerVehicle();
}

bool GunVehicle::RayPastOwnVehicle(Vector3 origin, Vector3 direction, float reach, RaycastHit& hit,
                                   uint32_t layerMask) const {
    // Read directly rather than through vehicle(), so the ray still passes through a vehicle
    // pending destruction.
    const VehicleController* v = vehicle_.get();
    const RayScope scope{nullptr, v ? v->transform() : nullptr};
    return Physics::Raycast(scope, origin, direction, hit, reach, layerMask);
}

DamageData GunVehicle::Hit(int32_t damage) const {
    VehicleController* v = vehicle();
    // The attacker is recorded by object name, left empty when the vehicle is gone.
    return DamageData{damage, v ? v->gameObject()->name() : std::string(), kind()};
}

void GunVehicle::Update() {
    VehicleHud* hud = VehicleHud::Find();
    if (!hud) return;
    if (!vehicle_) {
        // The first frame with a vehicle only takes it in.
        FindVehicle();
        return;
    }
    VehicleController* v = vehicle();
    if (!v || !hud->BattleSceneLoaded() || v->life().destroyed()) return;
    // A vehicle found before the battle scene was announced takes its sound source now.
    if (!myAudio_) myAudio_ = v->GetComponent<AudioSource>();
    if (trForward_ == Vector3(0) && parts_.turn) trForward_ = parts_.turn->forward();
    // Aim must run before the shot: it sets inSight_, which ReadyToFire reads in the same frame.
    if (kind() != WeaponKind::CloseCombat) Aim();
    // A remote copy only aims here; its shots come through the replay methods.
    if (!RemoteCopy()) {
        switch (kind()) {
            case WeaponKind::Machine:
            case WeaponKind::Sniper:
                TryRayShot();
                break;
            case WeaponKind::Rocket:
                TryRocket();
                break;
            case WeaponKind::Grenade:
                TryGrenade();
                break;
            case WeaponKind::CloseCombat:
                break;  // it strikes in the physics step
        }
    }
    // Counted after firing, so the shot's own frame is part of the wait. At fireRate 4 the wait is
    // 0.25 s; with 0.02 s frames the next shot comes 13 frames later. A fireRate of 0 sets
    // infinity, which never runs down.
    if (fireRateTemp_ > 0) fireRateTemp_ -= Time::deltaTime;
}

void GunVehicle::FixedUpdate() {
    // Goes before ApplyRecoil because the throw sets recoilForce_: at distance 50 the force is
    // 1400, and the vehicle is kicked back by it in this same step.
    ThrowPendingGrenade();
    if (VehicleHud::Find()) CloseCombatStep();
    ApplyRecoil();
}

void GunVehicle::Inspect(Inspector& out) const {
    out.Field("fireRate", entry().fireRate);
    out.Field("damage", entry().damage);
    // The game's own key spells it with a Cyrillic capital Es.
    out.Field("powerСonsumption", entry().powerConsumption);
    out.Field("scatter", entry().scatter);
    out.Field("lengthRay", entry().lengthRay);
    for (WeaponKind k : {WeaponKind::Machine, WeaponKind::Sniper, WeaponKind::Rocket, WeaponKind::Grenade,
                         WeaponKind::CloseCombat})
        out.Field(WeaponKindName(k), kind() == k);
    out.Field("fireRateTemp", fireRateTemp_);
    out.Field("rotXGunRotate", rotXGunRotate_);
    out.Field("rotYGunRotate", rotYGunRotate_);
    out.Field("speedRotGun", speedRotGun_);
    out.Field("inSight", inSight_);
    out.Field("powerFireGrenade", powerFireGrenade_);
    out.Field("netController", netController_);
    out.Field("isLocalPlayer", isLocalPlayer_);
    GameObject* t = tempTarget_.get();
    // The target is held weakly, so a missing one shows as an empty name.
    out.Field("tempTarget", t ? std::string_view(t->name()) : std::string_view());
}

}  // namespace game
