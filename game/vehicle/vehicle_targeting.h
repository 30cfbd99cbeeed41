#pragma once
// What a vehicle root aims and drives at, chosen from the battle's target registry: the
// weapons' target every frame (with the HUD's aim mark for the player), the driving target of
// a computer vehicle every few seconds, and the floating strength bar over a computer vehicle.
// Positions are judged in the root's own frame (x right, y up, z forward).
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/math/math.h"

namespace engine {
namespace ui {
class Image;
}
}  // namespace engine

namespace game {

class VehicleController;

class VehicleTargeting {
public:
    // A target is kept while it lies in this window ahead...
    static constexpr float kKeepNearest = 2.0f;      // units ahead
    static constexpr float kKeepFarthest = 110.0f;   // units ahead
    static constexpr float kKeepSideShare = 0.5f;    // |x| at most this share of |z|
    static constexpr float kKeepHeightShare = 0.2f;  // |y| at most this share of |z|
    // ...and a new one is taken only from this narrower one.
    static constexpr float kSearchNearest = 3.0f;
    static constexpr float kSearchFarthest = 100.0f;
    static constexpr float kSearchSideShare = 0.5f;           // |x| below this share of |z|
    static constexpr float kNoCandidate = 999.0f;             // the search's starting best distance
    static constexpr float kKeepTargetSeconds = 1.0f;         // a target out of the window stays this long
    static constexpr uint32_t kSceneryMask = 1u;              // layer 0 blocks the line of sight
    static constexpr float kComputerSearchSeconds = 10.0f;    // between driving-target searches
    static constexpr float kPlayerFocusSeconds = 25.0f;       // driving at the player this long
    static constexpr float kComputerSearchFarthest = 100.0f;  // behind the vehicle, farther is skipped
    static constexpr float kCanvasRange = 100.0f;             // the strength bar hides beyond this distance
    static constexpr float kCanvasHeight = 5.0f;              // units above the root
    static constexpr float kOffScreen = -100.0f;        // the aim mark's place without a target (pixels)
    static constexpr int kChangePlayerMinSeconds = 30;  // drawn from 30 to 89
    static constexpr int kChangePlayerMaxSeconds = 90;

    explicit VehicleTargeting(VehicleController& owner) : owner_(owner) {}

    // When the vehicle starts: the first turn on the player is drawn, the weapons may look at once.
    void Start();
    // Every frame: keeps or drops the weapons' target, or looks for one.
    void ChangeTarget();
    // Every frame through the computer driver: the vehicle to drive toward.
    void ChangeTargetForAI();
    // Every frame through the computer driver: the floating strength bar, shown while the
    // vehicle's driving goal lies within kCanvasRange.
    void LookAtCanvas(float distanceToGoal);

    // The weapons' target (a vehicle root), or null.
    engine::GameObject* weaponTarget() const { return weaponTarget_.get(); }
    // A target out of the keep window is kept until then.
    float keepWeaponTargetUntil() const { return keepWeaponTargetUntil_; }
    void KeepWeaponTargetUntil(float time) { keepWeaponTargetUntil_ = time; }

    // The computer's driving target (any object), or null.
    engine::GameObject* driveTarget() const { return driveTarget_.get(); }
    void SetDriveTarget(engine::GameObject* target) { driveTarget_ = target; }
    // When the computer next looks for a driving target, and next turns on the player.
    float nextDriveSearch() const { return nextDriveSearch_; }
    void SearchDriveTargetAt(float time) { nextDriveSearch_ = time; }
    float nextTurnOnPlayer() const { return nextTurnOnPlayer_; }
    void TurnOnPlayerAt(float time) { nextTurnOnPlayer_ = time; }
    // A computer vehicle that fights only the player: other computer vehicles are passed by.
    void SetSparesComputerVehicles(bool spares) { sparesComputerVehicles_ = spares; }
    bool sparesComputerVehicles() const { return sparesComputerVehicles_; }

    // The floating strength bar, built with the vehicle root (hidden).
    void SetStrengthBar(engine::GameObject* canvas, engine::ui::Image* fill) {
        strengthBar_ = canvas;
        strengthBarFill_ = fill;
    }
    engine::GameObject* strengthBar() const { return strengthBar_; }
    void HideStrengthBar();

    static bool InKeepWindow(engine::Vector3 local);
    static bool InSearchWindow(engine::Vector3 local);

private:
    bool KeepTarget(engine::GameObject& target);
    void SearchTarget();
    void AimWeaponsAt(engine::GameObject* target);
    void PlaceAimMark(engine::GameObject* target);
    bool FightsOnlyThePlayer() const;
    static bool IsComputerOpponent(const engine::GameObject& vehicle);
    static bool InSight(engine::Vector3 point);

    VehicleController& owner_;
    engine::Weak<engine::GameObject> weaponTarget_;
    float keepWeaponTargetUntil_ = 0;
    engine::Weak<engine::GameObject> driveTarget_;
    float nextDriveSearch_ = 0;
    float nextTurnOnPlayer_ = 0;
    bool sparesComputerVehicles_ = false;
    engine::GameObject* strengthBar_ = nullptr;  // floating name and strength bar
    engine::ui::Image* strengthBarFill_ = nullptr;
    int strengthShown_ = 0;
};

}  // namespace game
