#pragma once
// Where a remote copy stands next frame, after its owner's last reports: near the camera it
// creeps toward the reported position by the reported speed and turns part of the way; far
// from it, or far from the report, it takes the report as it is. Steps are per frame.
#include "engine/math/math.h"

namespace game {

struct RemotePlacement {
    static constexpr float kFactorMove = 0.01f;       // units per frame per unit of reported speed
    static constexpr float kFactorRot = 0.3f;         // share of the turn taken per frame
    static constexpr float kJumpDistance = 20.0f;     // units: farther from the report, it jumps there
    static constexpr float kDirectDistance = 250.0f;  // units from the camera: placed directly

    engine::Vector3 position{0};
    engine::Quaternion rotation{1, 0, 0, 0};

    // The report: position, speed figure and rotation; cameraDistance from the copy.
    static RemotePlacement Step(RemotePlacement now, engine::Vector3 reportedPosition, float reportedSpeed,
                                engine::Quaternion reportedRotation, float cameraDistance);
};

}  // namespace game
