/*
 * Supplies the scalar, angle, vector and quaternion helpers as free functions that keep no state.
 * Degenerate input mostly gets a defined answer instead of a division by zero: short vectors
 * normalise to zero, and the rotation builders test for that zero and return the identity. Angles
 * go in and out as degrees, with radians used only inside. Interpolation clamps t to [0, 1] except
 * in LerpUnclamped.
 */
#include "engine/math/math.h"

#include <algorithm>

namespace engine::math {

double RoundHalfEven(double value) {
    // nearbyint follows the current rounding mode, which is to-nearest-even by default.
    return std::nearbyint(value);
}

double RoundHalfEven(double value, int decimals) {
    if (!std::isfinite(value)) return value;
    double scale = std::pow(10.0, decimals);
    // 0.125 to 2 decimals scales to 12.5, rounds to the even 12 and returns 0.12.
    return std::nearbyint(value * scale) / scale;
}

int RoundToInt(float value) {
    return static_cast<int>(RoundHalfEven(static_cast<double>(value)));
}

float Clamp(float value, float lo, float hi) {
    // NaN fails both comparisons and comes back unchanged.
    return value < lo ? lo : (value > hi ? hi : value);
}
float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
float InverseLerp(float a, float b, float value) {
    // An empty range would divide by zero. A reversed one works: from 10 to 0, the value 7.5 gives
    // -2.5 / -10 = 0.25.
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    // Returning target itself prevents overshoot and makes the arrival exact. A negative maxDelta
    // skips this and moves away from target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + static_cast<float>(Sign(target - current)) * maxDelta;
}

float Repeat(float t, float length) {
    // floor makes negative input wrap upwards: -30 with length 360 gives -30 + 360 = 330. The
    // clamp absorbs rounding error, so the result can equal length; length must not be zero.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 Repeat gives 340, which becomes -20, the shorter way round.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Rebasing target next to current lets the linear step cross the wrap. From 350 towards 30 by
    // 15, delta is 40, target becomes 390 and the result is 365, not wrapped back.
    target = current + delta;
    return MoveTowards(current, target, maxDelta);
}

float LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * Clamp01(t);
}

bool Approximately(float a, float b) {
    // The tolerance grows with the larger operand. The tiny floor is needed because the comparison
    // is strict: without it, two zeros would not count as equal.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-45f * 8.0f);
}

int Sign(float value) {
    return value >= 0.0f ? 1 : -1;
}

Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * Clamp01(t);
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 d = target - current;
    float len = glm::length(d);
    // The zero test matters when maxDistanceDelta is negative, where the first test lets a zero
    // length through to the division.
    if (len <= maxDistanceDelta || len == 0.0f) return target;
    return current + d / len * maxDistanceDelta;
}

float Distance(Vector3 a, Vector3 b) {
    return glm::length(a - b);
}
float Magnitude(Vector3 v) {
    return glm::length(v);
}

Vector3 Normalized(Vector3 v) {
    float len = glm::length(v);
    return len > 1e-5f ? v / len : Vector3(0.0f);
}

float Angle(Vector3 from, Vector3 to) {
    float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine just past 1, where acos returns NaN.
    float c = Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(c) * Rad2Deg;
}

float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float unsignedAngle = Angle(from, to);
    // Only the sign of s is used, so axis need not be unit length. Forward to Right about Up gives
    // +90.
    float s = glm::dot(axis, glm::cross(from, to));
    return s < 0.0f ? -unsignedAngle : unsignedAngle;
}

Vector3 ProjectOnPlane(Vector3 v, Vector3 n) {
    float sq = glm::dot(n, n);
    if (sq < Epsilon) return v;
    // Dividing by the squared length allows a normal of another length: v = (1, 2, 3) with n = (0,
    // 2, 0) gives (1, 0, 3).
    return v - n * (glm::dot(v, n) / sq);
}

Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    float len = glm::length(v);
    return len > maxLength ? v / len * maxLength : v;
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = Normalized(axis);
    if (n == Vector3(0.0f)) return Identity();
    return glm::angleAxis(degrees * Deg2Rad, n);
}

Quaternion Euler(float x, float y, float z) {
    // Z first, then X, then Y: q = qy * qx * qz.
    return AngleAxis(y, Up()) * AngleAxis(x, Right()) * AngleAxis(z, Forward());
}

Quaternion Euler(Vector3 d) {
    return Euler(d.x, d.y, d.z);
}

static float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which must read back as 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Vector3 EulerAngles(Quaternion q) {
    q = Normalize(q);
    glm::mat3 m = glm::mat3_cast(q);  // column-major: m[col][row]
    auto at = [&](int row, int col) { return m[col][row]; };
    // For q = qy * qx * qz this matrix entry is -sin(x). The clamp keeps rounding error out of
    // asin.
    float sx = Clamp(-at(1, 2), -1.0f, 1.0f);
    float x, y, z;
    // Near the poles cos(x) vanishes and the general formulas lose both atan2 arguments. Fixing z
    // at 0 puts the whole turn into y: Euler(90, 50, 20) reads back as (90, 30, 0).
    if (sx > 0.9999995f) {  // looking straight down: only y - z is defined
        x = Pi / 2;
        z = 0;
        y = std::atan2(at(0, 1), at(0, 0));
    } else if (sx < -0.9999995f) {
        // Looking straight up, only y + z is defined: Euler(-90, 50, 20) reads back as (270, 70,
        // 0).
        x = -Pi / 2;
        z = 0;
        y = std::atan2(-at(0, 1), at(0, 0));
    } else {
        x = std::asin(sx);
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    }
    return {Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg)};
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = Normalized(forward);
    if (f == Vector3(0.0f)) return Identity();
    Vector3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) {
        // Forward parallel to up: pick any perpendicular right.
        r = glm::cross(std::fabs(f.x) < 0.9f ? Right() : Forward(), f);
        r = glm::cross(f, r);
        r = glm::cross(up == Vector3(0.0f) ? Up() : Normalized(r), f);
    }
    r = Normalized(r);
    // up is only a hint; recomputing it from f and r keeps the three columns perpendicular, as
    // quat_cast needs.
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return Normalize(glm::quat_cast(m));
}

Quaternion FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = Normalized(from), b = Normalized(to);
    if (a == Vector3(0.0f) || b == Vector3(0.0f)) return Identity();
    float d = glm::dot(a, b);
    if (d > 0.999999f) return Identity();
    // For opposite directions the cross product vanishes, so a half turn about some perpendicular
    // axis is built instead. Up replaces Right when a lies along Right.
    if (d < -0.999999f) {
        Vector3 axis = glm::cross(Right(), a);
        if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(Up(), a);
        return glm::angleAxis(Pi, Normalized(axis));
    }
    Vector3 axis = glm::cross(a, b);
    // Normalising (1 + cos, sin * axis) yields the half-angle quaternion without trigonometry. At
    // 90 degrees it is (1, axis) / sqrt(2), whose w is cos(45).
    Quaternion q(1.0f + d, axis.x, axis.y, axis.z);
    return Normalize(q);
}

float Angle(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, hence the absolute value. Angles below about 0.16 degrees
    // are reported as 0.
    float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Rad2Deg;
}

Quaternion Slerp(Quaternion a, Quaternion b, float t) {
    return Normalize(glm::slerp(a, b, Clamp01(t)));
}

Quaternion Lerp(Quaternion a, Quaternion b, float t) {
    t = Clamp01(t);
    // Negating b keeps its rotation but makes the blend take the shorter arc.
    if (glm::dot(a, b) < 0.0f) b = -b;
    return Normalize(Quaternion(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                                a.z + (b.z - a.z) * t));
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Avoids dividing by zero, and also snaps to the target once Angle reports 0.
    if (angle == 0.0f) return to;
    // For 90 degrees apart and a limit of 30, t is 1/3. A negative limit is clamped to 0 by Slerp
    // and leaves from in place.
    return Slerp(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Quaternion Inverse(Quaternion q) {
    return glm::inverse(q);
}

Quaternion Normalize(Quaternion q) {
    float len = std::sqrt(glm::dot(q, q));
    if (len < 1e-12f) return Identity();
    return Quaternion(q.w / len, q.x / len, q.y / len, q.z / len);
}

Matrix4 TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4 m = glm::mat4_cast(rotation);
    // Scaling the columns equals multiplying by the scale matrix on the right, so scale acts along
    // the local axes before rotation.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vector4(position, 1.0f);
    return m;
}

}  // namespace engine::math
