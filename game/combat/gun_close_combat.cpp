// Blades and drills: they spin every physics step and hurt the block in front of them; a
// fast vehicle hits harder, at most once every few seconds.
#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "game/combat/gun_vehicle.h"
#include "game/core/connection_point.h"
#include "game/core/damage_data.h"
#include "game/vehicle/block_damage.h"
#include "game/vehicle/vehicle_controller.h"

using namespace engine;

namespace game {

void GunVehicle::CloseCombatStep() {
    if (kind() != WeaponKind::CloseCombat) return;
    if (parts_.turn) parts_.turn->Rotate(Vector3(0, 0, kBladeSpin));
    VehicleController* v = vehicle();
    if (!v || RemoteCopy() || v->life().destroyed() || fireRateTemp_ > 0) return;

    Transform* origin = parts_.muzzle ? parts_.muzzle : transform();
    RaycastHit hit;
    if (!RayPastOwnVehicle(origin->position(), -transform()->right(), entry().lengthRay, hit,
                           1u << kVehicleLayer))
        return;
    GameObject* hitObject = hit.gameObject();
    auto* block = hitObject ? hitObject->GetComponent<ConnectionPoint>() : nullptr;
    if (!block) return;

    StartCooldown();
    int bonus = 0;
    if (Time::time >= overclockingTime_) {
        // The speed figure is capped only while driving; a vehicle thrown or falling is faster.
        bonus = static_cast<int>(std::min(v->driving().speed(), kMaxChargeSpeed)) / 2;
        overclockingTime_ = Time::time + kOverclockingPeriod;
    }
    const DamageData data = Hit(static_cast<int32_t>(entry().damage) + bonus);
    ApplyDamage(*block, data);
    if (AudioSource* audio = myAudio_.get(); audio && fireClip_) audio->PlayOneShot(fireClip_);
    if (!ShooterIsComputer()) PopUpText(data.damage, hit.point);
}

}  // namespace game
