/*
 * Works out a remote copy's next position and rotation from its present ones and the owner's last
 * report. Step holds no state: the caller passes in the present placement and gets the next one
 * back, either moved part of the way or set straight to the report.
 */
#include "game/online/remote_placement.h"

#include <cmath>

namespace game {

namespace {
// Normalised linear interpolation; a report of no length (nothing received yet) keeps the turn.
engine::Quaternion Nlerp(engine::Quaternion a, engine::Quaternion b, float t) {
    // A quaternion and its negative are the same rotation; flipping one when the dot product is
    // negative makes the blend take the shorter way round.
    if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0) b = -b;
    engine::Quaternion q = a * (1 - t) + b * t;
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return length > 1e-6f && std::isfinite(length) ? q / length : a;
}

bool HasLength(engine::Quaternion q) {
    // Compares the squared length, so the limit is a length of 0.001.
    return q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w > 1e-6f;
}
}  // namespace

RemotePlacement RemotePlacement::Step(RemotePlacement now, engine::Vector3 reportedPosition,
                                      float reportedSpeed, engine::Quaternion reportedRotation,
                                      float cameraDistance) {
    RemotePlacement next = now;
    const bool turned = HasLength(reportedRotation);
    if (cameraDistance >= kDirectDistance) {
        next.position = reportedPosition;
        if (turned) next.rotation = engine::math::Normalize(reportedRotation);
        return next;
    }
    const engine::Vector3 gap = reportedPosition - now.position;
    const float distance = engine::math::Magnitude(gap);
    if (distance < kJumpDistance) {
        const float step = std::max(reportedSpeed, 0.0f) * kFactorMove;
        // At speed 30 the step is 0.3 units: a copy 5 units away moves 0.3 closer, and one within
        // 0.3 lands on the report. That first case also takes a gap of 0, which could not be
        // divided by.
        next.position = distance <= step ? reportedPosition : now.position + gap / distance * step;
    } else {
        next.position = reportedPosition;
    }
    if (turned) next.rotation = Nlerp(now.rotation, reportedRotation, kFactorRot);
    return next;
}

}  // namespace game
