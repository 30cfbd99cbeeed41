#pragma once
// Frame conventions of the engine: left-handed, Y up, X right, Z forward.
// Quaternions rotate vectors with the usual Hamilton product; Euler angles are
// degrees applied Z, then X, then Y, and are read back in [0, 360).
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    static Color White() { return {1, 1, 1, 1}; }
    static Color Black() { return {0, 0, 0, 1}; }
    static Color Red() { return {1, 0, 0, 1}; }
    static Color Green() { return {0, 1, 0, 1}; }
    static Color Clear() { return {0, 0, 0, 0}; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool operator==(const Rect&) const = default;
};

struct Ray {
    Vector3 origin{0};
    Vector3 direction{0, 0, 1};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

namespace math {

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
inline constexpr float Epsilon = 1e-6f;

inline Vector3 Right() {
    return {1, 0, 0};
}
inline Vector3 Up() {
    return {0, 1, 0};
}
inline Vector3 Forward() {
    return {0, 0, 1};
}
inline Quaternion Identity() {
    return Quaternion(1, 0, 0, 0);
}

// Rounding halves to the even neighbour, as every rounding of the game does.
double RoundHalfEven(double value);
double RoundHalfEven(double value, int decimals);
int RoundToInt(float value);

float Clamp(float value, float lo, float hi);
float Clamp01(float value);
float Lerp(float a, float b, float t);  // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float value);
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);
float DeltaAngle(float current, float target);  // shortest signed difference in (-180, 180]
float MoveTowardsAngle(float current, float target, float maxDelta);
float LerpAngle(float a, float b, float t);
bool Approximately(float a, float b);
int Sign(float value);  // 1 for 0 and positive, -1 for negative

Vector3 Lerp(Vector3 a, Vector3 b, float t);
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
float Distance(Vector3 a, Vector3 b);
float Magnitude(Vector3 v);
Vector3 Normalized(Vector3 v);          // zero for tiny vectors
float Angle(Vector3 from, Vector3 to);  // degrees in [0, 180]
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
Vector3 ClampMagnitude(Vector3 v, float maxLength);

Quaternion Euler(float x, float y, float z);
Quaternion Euler(Vector3 degrees);
Vector3 EulerAngles(Quaternion q);  // each in [0, 360)
Quaternion AngleAxis(float degrees, Vector3 axis);
Quaternion LookRotation(Vector3 forward, Vector3 up = {0, 1, 0});
Quaternion FromToRotation(Vector3 from, Vector3 to);
float Angle(Quaternion a, Quaternion b);                // degrees
Quaternion Slerp(Quaternion a, Quaternion b, float t);  // t clamped
Quaternion Lerp(Quaternion a, Quaternion b, float t);   // normalised, t clamped
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
Quaternion Inverse(Quaternion q);
Quaternion Normalize(Quaternion q);

// Translation * rotation * scale.
Matrix4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);

}  // namespace math
}  // namespace engine
