// Machine and sniper guns: the shot hits at once along a ray with a little scatter.
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "game/combat/gun_vehicle.h"
#include "game/core/connection_point.h"
#include "game/core/damage_data.h"
#include "game/vehicle/block_damage.h"

using namespace engine;

namespace game {

// Settles a shot within the frame that fires it. Once the checks pass, energy and cooldown are
// charged before the ray is cast, so a miss costs as much as a hit. A hit goes on to RayShotHit
// for damage and push, while the recoil waits in recoilForce_ until the next physics step applies
// it.
void GunVehicle::TryRayShot() {
    if (!parts_.muzzle) return;
    if (!SwitchOn() || !ReadyToFire(true)) return;
    SpendEnergy();
    StartCooldown();
    PlayShotSoundAndFlash();
    recoilForce_ = static_cast<float>(entry().powerConsumption) * kRecoilPerEnergy;

    const Vector2 spread = Random::insideUnitCircle();
    // Scatter is the largest sideways offset per unit forward: 0.02 strays at most 2 units at 100
    // ahead.
    const Vector3 local(spread.x * entry().scatter, spread.y * entry().scatter, 1.0f);
    const Vector3 direction = parts_.muzzle->TransformDirection(local);
    const Vector3 muzzle = parts_.muzzle->position();
    RaycastHit hit;
    if (RayPastOwnVehicle(muzzle, direction, kShotReach, hit, Physics::DefaultRaycastLayers)) {
        RayShotHit(hit, direction);
    } else {
        // The scattered direction is longer than 1, so it is normalized to keep the tracer's
        // length fixed.
        DrawTracer(muzzle, muzzle + math::Normalized(direction) * kMissTracerLength);
    }
}

void GunVehicle::RayShotHit(const RaycastHit& hit, Vector3 direction) {
    DrawTracer(parts_.muzzle->position(), hit.point);
    GameObject* hitObject = hit.gameObject();
    if (hitObject && hitObject->layer() == kVehicleLayer) {
        // Damage 50 draws between 40 and 60, and the fraction is dropped: 57.9 deals 57.
        const float drawn =
            Random::Range(kDamageSpreadLow * entry().damage, kDamageSpreadHigh * entry().damage);
        const DamageData data = Hit(static_cast<int32_t>(std::trunc(drawn)));
        if (auto* block = hitObject->GetComponent<ConnectionPoint>()) {
            ApplyDamage(*block, data);
            if (!ShooterIsComputer()) PopUpText(data.damage, hit.point);
            // Parented to the block, so the sparks move along with the vehicle.
            Sparks(hit.point, &hitObject->transform());
        } else if (Transform* parent = hitObject->transform().parent()) {
            // Wheel colliders sit below their block.
            if (auto* owner = parent->gameObject()->GetComponent<ConnectionPoint>())
                ApplyDamage(*owner, data);
        }
        ReportShot(1, 0, 0);
    }
    // In an online battle the local player's shots are pushed by every client's replay.
    if (!(netController_ && isLocalPlayer_)) PushHitBody(hit.rigidbody, direction, hit.point);
}

}  // namespace game
