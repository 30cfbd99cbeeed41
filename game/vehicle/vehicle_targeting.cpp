/*
 * Picks what a vehicle shoots at and what a computer vehicle drives toward, and places the aim
 * mark and the floating strength bar. ChangeTarget either checks the held weapon target or
 * searches the shared target registry, and passes each change to the weapons and the network.
 * ChangeTargetForAI works on its own timer, alternating between the player and the registry. Both
 * searches rank candidates by depth along the root's z axis, not by true distance, and remove
 * expired registry entries as they meet them. Start has to run first, as it draws the first turn
 * on the player.
 */
#include "game/vehicle/vehicle_targeting.h"

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "game/vehicle/networked_vehicle.h"
#include "game/vehicle/target_registry.h"
#include "game/vehicle/vehicle_controller.h"
#include "game/vehicle/vehicle_hud.h"
#include "game/vehicle/vehicle_weapon.h"

using namespace engine;

namespace game {

// The allowed offset grows with depth: at z 50 a target may be 25 to the side and 10 up or down.
bool VehicleTargeting::InKeepWindow(Vector3 local) {
    const float ahead = std::fabs(local.z);
    return local.z >= kKeepNearest && local.z <= kKeepFarthest &&
           std::fabs(local.x) <= ahead * kKeepSideShare && std::fabs(local.y) <= ahead * kKeepHeightShare;
}

bool VehicleTargeting::InSearchWindow(Vector3 local) {
    return local.z >= kSearchNearest && local.z <= kSearchFarthest &&
           std::fabs(local.x) < std::fabs(local.z) * kSearchSideShare;
}

// A vehicle the computer drives against the player (the player's own vehicle under the
// auto-battle switch is still the player's).
bool VehicleTargeting::IsComputerOpponent(const GameObject& vehicle) {
    const auto* v = vehicle.GetComponent<VehicleController>();
    return v && v->IsComputerDriven() && !v->IsPlayerVehicle();
}

bool VehicleTargeting::FightsOnlyThePlayer() const {
    return owner_.IsComputerDriven() && sparesComputerVehicles_;
}

// The integer draw excludes its upper bound, so the first turn comes 30 to 89 seconds from now.
void VehicleTargeting::Start() {
    nextTurnOnPlayer_ =
        Time::time + static_cast<float>(Random::Range(kChangePlayerMinSeconds, kChangePlayerMaxSeconds));
    keepWeaponTargetUntil_ = Time::time;
}

void VehicleTargeting::HideStrengthBar() {
    if (strengthBar_) strengthBar_->SetActive(false);
}

// Scenery between the main camera and the point hides it.
bool VehicleTargeting::InSight(Vector3 point) {
    Camera* cam = Camera::main();
    if (!cam) return true;
    return !Physics::Linecast(cam->transform()->position(), point, kSceneryMask);
}

// ---- Weapon target ------------------------------------------------------------------------

void VehicleTargeting::ChangeTarget() {
    if (owner_.life().destroyed() || !owner_.hud() || owner_.blocks().weapons().empty() || owner_.HoldsFire())
        return;
    // A held target uses up the frame even when KeepTarget drops it, so the search for a new one
    // starts on the next call.
    if (GameObject* target = weaponTarget_.get()) {
        KeepTarget(*target);
        return;
    }
    PlaceAimMark(nullptr);
    owner_.blocks().DropVanishedWeapons();
    // Checked a second time because dropping vanished weapons can empty the list.
    if (owner_.blocks().weapons().empty()) return;
    SearchTarget();
}

bool VehicleTargeting::KeepTarget(GameObject& target) {
    PlaceAimMark(&target);
    const Vector3 local = owner_.transform()->InverseTransformPoint(target.transform().position());
    // The deadline is set when a target is found and is not extended here. Found at 12.0, a target
    // that leaves the window at 12.4 is held until 13.0, while one that leaves at 20 is dropped at
    // once.
    if (InKeepWindow(local) || Time::time <= keepWeaponTargetUntil_) return true;
    weaponTarget_ = nullptr;
    AimWeaponsAt(nullptr);
    return false;
}

void VehicleTargeting::SearchTarget() {
    TargetRegistry* battle = TargetRegistry::Current();
    if (!battle) return;
    // This is the battle's own list, not a copy, so an erase here shows for every vehicle that
    // searches it.
    std::vector<Weak<GameObject>>* registry = &battle->Targets();
    const Transform* self = owner_.transform();
    float best = kNoCandidate;
    GameObject* found = nullptr;
    for (size_t i = 0; i < registry->size(); ++i) {
        GameObject* candidate = (*registry)[i].get();
        if (!candidate) {
            registry->erase(registry->begin() + static_cast<std::ptrdiff_t>(i));
            // The erase shifts the later entries, so the scan ends here, and a candidate found
            // before this point is still taken.
            break;
        }
        const Vector3 at = candidate->transform().position();
        const Vector3 local = self->InverseTransformPoint(at);
        const float ahead = std::fabs(local.z);
        // The line of sight costs a physics query and so is tested last. The vehicle itself sits
        // at z 0, short of the nearest search depth of 3, and can never pick itself.
        if (!InSearchWindow(local) || ahead >= best || !InSight(at)) continue;
        keepWeaponTargetUntil_ = Time::time + kKeepTargetSeconds;
        best = ahead;
        // A vehicle that fights only the player lets other computer vehicles pass.
        if (FightsOnlyThePlayer() && IsComputerOpponent(*candidate)) continue;
        found = candidate;
    }
    if (!found) return;
    weaponTarget_ = found;
    AimWeaponsAt(found);
}

void VehicleTargeting::AimWeaponsAt(GameObject* target) {
    for (const Weak<VehicleWeapon>& weapon : owner_.blocks().weapons())
        if (VehicleWeapon* w = weapon.get()) w->SetTarget(target);
    // The network is told the target's name, or an empty one when the target is cleared.
    if (NetworkedVehicle* net = owner_.networked()) net->SendTarget(target ? target->name() : std::string());
}

void VehicleTargeting::PlaceAimMark(GameObject* target) {
    VehicleHud* hud = owner_.hud();
    // The mark belongs to the player's HUD, so computer-driven vehicles must not move it.
    if (!hud || owner_.IsComputerDriven()) return;
    Camera* cam = Camera::main();
    if (!target || !cam) {
        hud->PlaceAimMark({kOffScreen, kOffScreen});
        return;
    }
    const Vector3 screen = cam->WorldToScreenPoint(target->transform().position());
    hud->PlaceAimMark({screen.x, screen.y});
}

// ---- Driving target of a computer vehicle ----------------------------------------------------

void VehicleTargeting::ChangeTargetForAI() {
    VehicleHud* hud = owner_.hud();
    if (!hud || owner_.blocks().weapons().empty() || owner_.life().destroyed()) return;
    const float now = Time::time;
    if (now < nextDriveSearch_) return;
    // Set before the search, so one that finds nothing also waits the full 10 seconds.
    nextDriveSearch_ = now + kComputerSearchSeconds;

    // A turn at 40 keeps the player as goal until 65 and draws the next turn for 70 to 129, which
    // leaves room for a registry search in between. A vehicle that spares computer vehicles takes
    // this branch each time.
    if (now >= nextTurnOnPlayer_ || sparesComputerVehicles_) {
        nextTurnOnPlayer_ =
            now + static_cast<float>(Random::Range(kChangePlayerMinSeconds, kChangePlayerMaxSeconds));
        if (VehicleController* player = hud->PlayerVehicle()) {
            driveTarget_ = player->gameObject();
            nextDriveSearch_ = now + kPlayerFocusSeconds;
        } else {
            // Without a player vehicle the wait is cancelled and the next call tries again.
            nextDriveSearch_ = now;
        }
        return;
    }

    TargetRegistry* battle = TargetRegistry::Current();
    if (!battle) return;
    std::vector<Weak<GameObject>>* registry = &battle->Targets();
    const Transform* self = owner_.transform();
    float best = kNoCandidate;
    for (size_t i = 0; i < registry->size(); ++i) {
        GameObject* candidate = (*registry)[i].get();
        if (!candidate) {
            registry->erase(registry->begin() + static_cast<std::ptrdiff_t>(i));
            // A goal assigned earlier in this scan stays; the remaining entries wait for the next
            // search.
            return;
        }
        const Vector3 local = self->InverseTransformPoint(candidate->transform().position());
        const float ahead = std::fabs(local.z);
        // Behind the vehicle the limit is 100 units, ahead only the starting best of 999.
        if ((local.z < 0 && ahead >= kComputerSearchFarthest) || ahead >= best) continue;
        if (candidate == owner_.gameObject() || candidate->name() == owner_.gameObject()->name()) continue;
        best = ahead;
        if (sparesComputerVehicles_ && IsComputerOpponent(*candidate)) continue;
        driveTarget_ = candidate;
    }
}

// ---- Floating strength bar --------------------------------------------------------------------

void VehicleTargeting::LookAtCanvas(float distanceToGoal) {
    GameObject* canvas = strengthBar_;
    if (!canvas) return;
    const int strength = owner_.stats().strength();
    if (distanceToGoal > kCanvasRange || strength <= 0) {
        canvas->SetActive(false);
        return;
    }
    canvas->SetActive(true);
    const Vector3 at = owner_.transform()->position() + Vector3(0, kCanvasHeight, 0);
    canvas->transform().SetPosition(at);
    if (Camera* cam = Camera::main()) {
        Vector3 away = at - cam->transform()->position();
        away.y = 0;
        // A camera straight above or below leaves no horizontal direction to normalize, so the bar
        // keeps its last rotation.
        if (math::Magnitude(away) > 1e-5f)
            canvas->transform().SetRotation(math::LookRotation(math::Normalized(away)));
    }
    // The shown value starts at 0 and strength is above 0 here, so the first showing sets the
    // fill; 150 of 200 gives 0.75.
    if (strength != strengthShown_) {
        strengthShown_ = strength;
        const int full = owner_.stats().maxStrength();
        if (strengthBarFill_)
            strengthBarFill_->SetFillAmount(full > 0 ? static_cast<float>(strength) / static_cast<float>(full)
                                                     : 0.0f);
    }
}

}  // namespace game
