#pragma once
// What a vehicle root aims and drives at, chosen from the battle's target registry: the
// weapons' target every frame (with the HUD's aim mark for the player), the driving target of
// a computer vehicle every few seconds, and the floating strength bar over a computer vehicle.
// Positions are judged in the root's own frame (x right, y up, z forward).
#include <cstdint>

#include "engine/math/math.h"

namespace engine {
class GameObject;
}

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
    static constexpr float kOffScreen = -100.0f;  // the aim mark's place without a target (pixels)

    explicit VehicleTargeting(VehicleController& owner) : owner_(owner) {}

    // Every frame: keeps or drops the weapons' target, or looks for one.
    void ChangeTarget();
    // Every frame through the computer driver: the vehicle to drive toward.
    void ChangeTargetForAI();
    // Every frame through the computer driver: the floating strength bar.
    void LookAtCanvas();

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
};

}  // namespace game
