#pragma once
// A weapon block: turns its turret toward the target its vehicle chose, fires when the target
// is in its cone and in sight and the vehicle has energy, and replays the shots of other
// players' vehicles online. One component for the five kinds (its `kind`); each kind's firing
// lives in its own file (aiming, ray shot, launchers, close combat, replay, shot effects).
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/math.h"
#include "game/core/block_definition.h"
#include "game/core/damage_data.h"
#include "game/core/vehicle_layer.h"
#include "game/vehicle/vehicle_weapon.h"

namespace engine {
class AudioSource;
class ParticleSystem;
class Rigidbody;
class Transform;
struct RaycastHit;
}  // namespace engine

namespace game {

class SyncVehicleFire;
class VehicleController;
class VehicleHud;

class GunVehicle : public VehicleWeapon {
public:
    // Tuning of every kind. Turning speeds are degrees per frame, as the turret has always
    // turned; reaches are world units.
    static constexpr float kConeNear = 3.0f;  // the cone along the block's down axis
    static constexpr float kConeFar = 100.0f;
    static constexpr float kConeWidthDivisor = 3.0f;     // |x|, |z| below |y| / 3
    static constexpr float kSightWindowLauncher = 0.6f;  // aiming window, rockets and grenades
    static constexpr float kSightWindowGun = 0.2f;       // aiming window, the others
    static constexpr float kAimTurnSpeed = 2.0f;         // toward a target in the cone
    static constexpr float kRestTurnSpeed = 3.0f;        // back to the rest pose
    static constexpr float kRestTurnSpeedNear = 10.0f;   // the last part of the way home
    static constexpr float kRestNearPitch = 89.0f;       // yawing part's local pitch, degrees
    static constexpr float kRestRoll = 90.0f;            // yawing part's local roll at rest
    static constexpr float kGrenadeBarrelLift = 20.0f;   // grenade barrels aim this much higher
    static constexpr float kShotReach = 100.0f;          // machine and sniper rays
    static constexpr float kMissTracerLength = 30.0f;
    static constexpr float kTracerDistance = 60.0f;  // what Calculate is handed
    static constexpr float kDamageSpreadLow = 0.8f;  // a hit deals 0.8 to 1.2 x damage
    static constexpr float kDamageSpreadHigh = 1.2f;
    // Blades and drills add half the vehicle's speed figure, counted up to this (the speed a
    // driven vehicle can show).
    static constexpr float kMaxChargeSpeed = 120.0f;
    static constexpr float kHitPushPerDamage = 4.0f;     // push: dir x (mass + 1) x damage x 4
    static constexpr float kSparksLifetime = 2.0f;       // seconds
    static constexpr float kRecoilPerEnergy = 50.0f;     // recoil impulse per energy spent
    static constexpr float kGrenadeThrowBase = 1950.0f;  // F = (100 - d) x (-11) + 1950
    static constexpr float kGrenadeThrowPerUnit = 11.0f;
    static constexpr float kGrenadeThrowReference = 100.0f;
    static constexpr float kGrenadePowerMin = 1000.0f;  // the stored figure, not the throw
    static constexpr float kGrenadePowerMax = 5000.0f;
    static constexpr float kBladeSpin = 15.0f;          // degrees per physics step
    static constexpr float kOverclockingPeriod = 3.0f;  // seconds between speed bonuses
    static constexpr float kReplayReach = 200.0f;       // replayed shots farther off are not shown
    static constexpr float kPopUpJitter = 30.0f;        // pixels, drawn from -30 to 29
    static constexpr int kSceneryLayer = 0;

    // The catalogue entry the weapon reads and the parts of its block it turns and fires from.
    void Mount(Entry entry, const WeaponParts& parts) {
        UseEntry(std::move(entry));
        parts_ = parts;
    }
    const WeaponParts& parts() const { return parts_; }

    // Replays of a remote vehicle's shot (online); they show it and push, never damage.
    void FireGunClient();
    void FireRocketClient();
    void FireGrenageClient();

    // Floating damage number at a world position; projectiles call it for their hits too.
    void PopUpText(int damageTemp, engine::Vector3 pos);

    // What the weapon shows of itself (inspector, tests).
    bool active() const { return static_cast<bool>(vehicle_); }
    bool inSight() const { return inSight_; }
    float cooldown() const { return fireRateTemp_; }
    void SetCooldown(float seconds) { fireRateTemp_ = seconds; }
    float yaw() const { return rotYGunRotate_; }
    float pitch() const { return rotXGunRotate_; }
    void SetAim(float pitchDegrees, float yawDegrees) {
        rotXGunRotate_ = pitchDegrees;
        rotYGunRotate_ = yawDegrees;
    }
    float turnSpeed() const { return speedRotGun_; }
    float recoil() const { return recoilForce_; }
    float grenadePower() const { return powerFireGrenade_; }
    bool grenadePending() const { return rigGrenade_.get() != nullptr; }
    float overclockingTime() const { return overclockingTime_; }
    bool networked() const { return netController_; }
    bool localPlayer() const { return isLocalPlayer_; }

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "GunVehicle"; }

protected:
    void Update() override;
    void FixedUpdate() override;

private:
    // gun_vehicle.cpp: finding the vehicle.
    bool FindVehicle();
    VehicleController* vehicle() const;
    bool RemoteCopy() const { return netController_ && !isLocalPlayer_; }
    // The shooter is a computer vehicle (false for the player's own, even under the computer).
    bool ShooterIsComputer() const;
    // The nearest hit along the ray that is not the shooter's own vehicle: its shots pass
    // through it.
    bool RayPastOwnVehicle(engine::Vector3 origin, engine::Vector3 direction, float reach,
                           engine::RaycastHit& hit, uint32_t layerMask) const;
    // A hit of this weapon: its damage, its vehicle as the attacker and its kind.
    DamageData Hit(int32_t damage) const;

    // gun_aiming.cpp
    void Aim();
    bool FollowOnlineTarget();  // false: aiming ends for this frame
    bool InCone(engine::Vector3 local) const;
    void TurnToward(engine::Quaternion desired);

    // gun_shot.cpp: machine and sniper guns.
    void TryRayShot();
    void RayShotHit(const engine::RaycastHit& hit, engine::Vector3 direction);

    // gun_launchers.cpp
    void TryRocket();
    void TryGrenade();
    void LaunchRocket(bool replay);
    void LaunchGrenade(bool replay);
    void ThrowPendingGrenade();

    // gun_close_combat.cpp
    void CloseCombatStep();

    // gun_shot_effects.cpp: what a shot costs and shows.
    bool ReadyToFire(bool needsSight) const;
    bool SwitchOn() const;
    bool InLineOfSight() const;
    void SpendEnergy();
    void StartCooldown();
    void PlayShotSoundAndFlash();
    void DrawTracer(engine::Vector3 from, engine::Vector3 to) const;
    void Sparks(engine::Vector3 at, engine::Transform* attachTo) const;
    void PushHitBody(engine::Rigidbody* body, engine::Vector3 direction, engine::Vector3 at) const;
    void ApplyRecoil();
    void ReportShot(int machine, int rocket, int grenade) const;
    bool NearMainCamera() const;

    WeaponParts parts_;
    float powerFireGrenade_ = 10.0f;
    float fireRateTemp_ = 0.0f;
    float rotYGunRotate_ = 0.0f;
    float rotXGunRotate_ = 0.0f;
    float recoilForce_ = 0.0f;
    float speedRotGun_ = kAimTurnSpeed;
    float overclockingTime_ = 0.0f;
    bool inSight_ = false;
    engine::Vector3 trForward_{0};                // the turret's forward at the first active frame
    engine::Weak<engine::Rigidbody> rigGrenade_;  // launched, thrown at the next physics step
    bool netController_ = false;
    bool isLocalPlayer_ = false;
    std::string tempNameTarget_;
    engine::Weak<engine::Component> syncVehicle_;  // the SyncVehicleFire on the root
    engine::Weak<engine::AudioSource> myAudio_;
    engine::AudioClipPtr fireClip_;
    engine::Weak<VehicleController> vehicle_;  // the vehicle root
    engine::Weak<engine::Rigidbody> rigVehicle_;
};

}  // namespace game
