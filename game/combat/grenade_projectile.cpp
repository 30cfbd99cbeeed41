/*
 * Turns a launched grenade into a single blast, set off by a downward ray that finds scenery or by
 * the fuse coroutine, whichever comes first. Launch stores the shot's data that Explode later
 * copies into the Blast, so it has to run before either trigger. Both triggers share dest_, which
 * makes the later one do nothing.
 */
#include "game/combat/grenade_projectile.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/blast.h"
#include "game/combat/gun_vehicle.h"

using namespace engine;

namespace game {

namespace {
constexpr uint32_t kSceneryMask = 1u << 0;  // loose blocks and the ground; vehicles do not count
}

void GrenadeProjectile::Launch(const ProjectileLaunch& launch) {
    launch_ = launch;
}

Rigidbody* GrenadeProjectile::body() const {
    return GetComponent<Rigidbody>();
}

void GrenadeProjectile::Start() {
    audio_ = GetComponent<AudioSource>();
    StartCoroutine(ExplodeAfterFuse());
}

Routine GrenadeProjectile::ExplodeAfterFuse() {
    co_await WaitForSeconds(kFuse);
    Explode();
}

void GrenadeProjectile::Update() {
    if (dest_) return;
    RaycastHit hit;
    // At 0.8 units above the ground the 1-unit ray hits; the grenade moves to the hit point first
    // because Explode centres the blast on its current position.
    if (Physics::Raycast(transform()->position(), -math::Up(), hit, kGroundReach, kSceneryMask)) {
        transform()->SetPosition(hit.point);
        Explode();
    }
}

void GrenadeProjectile::Explode() {
    if (dest_) return;
    Blast blast;
    blast.center = transform()->position();
    blast.radius = radiusForce;
    blast.budget = launch_.damage;
    blast.pushPerMass = kPushPerMass;
    blast.falloff = BudgetFalloff::Distance;
    blast.attacker = launch_.attacker;
    blast.weapon = launch_.weapon;
    blast.isClient = launch_.isClient;
    if (GameObject* shooter = launch_.shooter.get()) blast.shooter = &shooter->transform();
    // The callback holds the gun weakly, so if the gun is gone the damage still applies and only
    // the number is left out.
    Weak<GunVehicle> gun = launch_.gun;
    ApplyBlast(blast, [gun](int32_t damage, Vector3 position) {
        if (GunVehicle* g = gun.get()) g->PopUpText(damage, position);
    });

    dest_ = true;
    for (GameObject* part : grenadeMesh)
        if (part) part->SetActive(false);
    if (explosion) explosion->SetActive(true);
    // A kinematic body ignores gravity, so the spent grenade stays put until its delayed removal.
    if (Rigidbody* b = body()) b->SetIsKinematic(true);
    if (audio_ && clipExplode) audio_->PlayOneShot(clipExplode);
    engine::Destroy(gameObject(), kRemoveAfterExplosion);
}

void GrenadeProjectile::Inspect(Inspector& out) const {
    out.Field("radiusForce", radiusForce);
    out.Field("damageGrenage", launch_.damage);
    out.Field("dest", dest_);
    out.Field("AI", launch_.ai);
    out.Field("isClient", launch_.isClient);
}

}  // namespace game
