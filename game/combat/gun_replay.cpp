// Shots of other players' vehicles, replayed on their copies here: they show and push like
// the real shot but never damage; the shooter's own client deals the damage.
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "game/combat/gun_vehicle.h"

using namespace engine;

namespace game {

void GunVehicle::FireGunClient() {
    if (!parts_.muzzle || !NearMainCamera()) return;
    PlayShotSoundAndFlash();
    const Vector3 muzzle = parts_.muzzle->position();
    const Vector3 direction = parts_.muzzle->forward();
    RaycastHit hit;
    if (Physics::Raycast(muzzle, direction, hit, kShotReach)) {
        DrawTracer(muzzle, hit.point);
        Sparks(hit.point, nullptr);
        if (!isLocalPlayer_) PushHitBody(hit.rigidbody, direction, hit.point);
    } else {
        DrawTracer(muzzle, muzzle + direction * kMissTracerLength);
    }
}

void GunVehicle::FireRocketClient() {
    if (!tempTarget_ || !NearMainCamera()) return;
    LaunchRocket(true);
}

void GunVehicle::FireGrenageClient() {
    if (!tempTarget_ || !NearMainCamera()) return;
    PlayShotSoundAndFlash();
    LaunchGrenade(true);
}

}  // namespace game
