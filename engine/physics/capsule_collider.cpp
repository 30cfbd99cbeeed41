/*
 * Computes a scaled capsule's volume as a cylinder plus the sphere its two caps form.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>

namespace engine {

float CapsuleCollider::Volume() const {
    Vector3 s = ScaleOfObject();
    float r = radius() * ScaleAcross(s);
    // Height 2 and radius 0.5 leave a middle of 1; a height shorter than both caps leaves 0, a
    // plain sphere.
    float h = std::max(height() * ScaleAlong(s) - 2 * r, 0.0f);
    return math::Pi * r * r * h + 4.0f / 3.0f * math::Pi * r * r * r;
}

}  // namespace engine
