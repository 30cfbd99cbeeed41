#include "game/combat/rocket_projectile.h"

#include <algorithm>
#include <optional>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/particle_system.h"
#include "game/combat/blast.h"
#include "game/combat/gun_vehicle.h"

using namespace engine;

namespace game {

void RocketProjectile::Launch(const ProjectileLaunch& launch) {
    launch_ = launch;
}

void RocketProjectile::Start() {
    audio_ = GetComponent<AudioSource>();
    // Contact is tested along the direction it left the muzzle in, whatever it turns to.
    dir_ = transform()->forward();
    StartCoroutine(ExplodeAfterLifeTime());
}

Routine RocketProjectile::ExplodeAfterLifeTime() {
    co_await WaitForSeconds(lifeTime);
    Explode();
}

void RocketProjectile::FixedUpdate() {
    if (dest_) return;
    Transform& t = *transform();
    const float step = Time::deltaTime * speed();
    t.SetPosition(t.position() + t.forward() * step);
    PuffSmokeAlong(step);
    TurnTowardTarget();
    if (auto hit = ContactAhead()) {
        t.SetPosition(*hit);
        Explode();
    }
}

// Where the rocket meets something along its launch direction; it flies through the vehicle
// that launched it.
std::optional<Vector3> RocketProjectile::ContactAhead() const {
    const GameObject* shooter = launch_.shooter.get();
    for (const RaycastHit& hit : Physics::RaycastAll(transform()->position(), dir_, kContactReach)) {
        if (shooter && hit.transform() && hit.transform()->IsChildOf(&shooter->transform())) continue;
        return hit.point;
    }
    return std::nullopt;
}

// A frame's flight is most of a unit: puffs left only where the rocket is at each step would
// read as beads, so the step's path behind it gets its share too.
void RocketProjectile::PuffSmokeAlong(float distance) {
    if (!trailSmoke) return;
    Transform* puff = trailSmoke->transform();
    const Vector3 rest = puff->localPosition();
    const int puffs = std::max(1, static_cast<int>(distance / kPuffSpacing));
    for (int k = 0; k < puffs; ++k) {
        // The smoke's parent faces backwards: its +z runs back along the path.
        puff->SetLocalPosition(rest +
                               Vector3(0, 0, distance * static_cast<float>(k) / static_cast<float>(puffs)));
        trailSmoke->Emit(1);
    }
    puff->SetLocalPosition(rest);
}

void RocketProjectile::TurnTowardTarget() {
    GameObject* target = launch_.target.get();
    if (!target) return;  // a lost target: straight on along the current heading
    Transform& t = *transform();
    const Vector3 local = t.InverseTransformPoint(target->transform().position());
    t.Rotate(math::Up(), local.x > 0 ? kTurnPerStep : -kTurnPerStep);
    t.Rotate(math::Right(), local.y > kAimBelowCentre ? -kTurnPerStep : kTurnPerStep);
}

void RocketProjectile::Explode() {
    if (dest_) return;
    Blast blast;
    blast.center = transform()->position();
    blast.radius = radiusForce;
    blast.budget = launch_.damage;
    blast.pushPerMass = launch_.isClient ? kReplayedPushPerMass : kPushPerMass;
    blast.falloff = BudgetFalloff::DistanceSquared;
    blast.attacker = launch_.attacker;
    blast.weapon = launch_.weapon;
    blast.isClient = launch_.isClient;
    if (GameObject* shooter = launch_.shooter.get()) blast.shooter = &shooter->transform();
    Weak<GunVehicle> gun = launch_.gun;
    ApplyBlast(blast, [gun](int32_t damage, Vector3 position) {
        if (GunVehicle* g = gun.get()) g->PopUpText(damage, position);
    });

    dest_ = true;
    if (rocketMesh) rocketMesh->SetActive(false);
    if (trail) trail->SetActive(false);
    if (explosion) explosion->SetActive(true);
    if (audio_ && clipExplode) audio_->PlayOneShot(clipExplode);
    engine::Destroy(gameObject(), kRemoveAfterExplosion);
}

void RocketProjectile::Inspect(Inspector& out) const {
    out.Field("start_speed_rocket", startSpeed);
    out.Field("lifeTime", lifeTime);
    out.Field("radiusForce", radiusForce);
    out.Field("damageRocket", launch_.damage);
    out.Field("dest", dest_);
    out.Field("AI", launch_.ai);
    out.Field("isClient", launch_.isClient);
}

}  // namespace game
