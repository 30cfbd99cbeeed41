/*
 * Takes the light's direction from its object's transform and reports intensity and shadow use to
 * an inspector.
 */
#include "engine/render/light.h"

#include "engine/core/transform.h"

namespace engine {

Vector3 Light::direction() const {
    return transform()->forward();
}

void Light::Inspect(Inspector& out) const {
    out.Field("intensity", intensity);
    out.Field("shadows", shadows != LightShadows::None);
}

}  // namespace engine
