#pragma once
// The shooting range's target: a stationary copy of the player's own vehicle, "TargetVehicle",
// 20 units ahead and facing the shooter, with its weapons off. When it is destroyed the wreck
// keeps the name for a while, then a fresh copy takes its place.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/math.h"

namespace game {

class VehicleController;

inline constexpr const char* kTargetVehicleName = "TargetVehicle";

// On the target's root: what is left of it, for the inspector.
class RangeTarget : public engine::Component {
public:
    // Blocks still attached to the root, and the sum of their strengths.
    int AttachedBlocks() const;
    int AttachedStrength() const;

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "RangeTarget"; }
};

// On the range: keeps one target standing.
class RangeTargetKeeper : public engine::Component {
public:
    static constexpr float kDistance = 20.0f;       // units ahead of the shooter
    static constexpr float kSpawnHeight = 1.0f;     // like the player's vehicle
    static constexpr float kReplaceSeconds = 3.0f;  // the wreck stands this long
    static constexpr float kWreckLinger = 1.0f;     // removal waits past the replacement

    VehicleController* target() const { return target_.get(); }
    // The target root: put up afresh (tests and the range's start).
    VehicleController* SpawnTarget();

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "RangeTargetKeeper"; }

protected:
    void Start() override;
    void Update() override;

private:
    void ClearWreck();

    engine::Weak<VehicleController> target_;
    std::vector<engine::Weak<engine::GameObject>> wreckBlocks_;
    float destroyedAt_ = -1.0f;
    int replaced_ = 0;
};

}  // namespace game
