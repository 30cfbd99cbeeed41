/*
 * Computes a scaled cylinder's volume as pi r² h, scaling radius and height separately.
 */
#include "engine/physics/cylinder_collider.h"

namespace engine {

float CylinderCollider::Volume() const {
    Vector3 s = ScaleOfObject();
    float r = radius() * ScaleAcross(s);
    return math::Pi * r * r * height() * ScaleAlong(s);
}

}  // namespace engine
