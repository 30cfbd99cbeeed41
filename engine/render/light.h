#pragma once
// A light of the scene. The renderer uses the first active directional light as the sun
// (with its shadows) and adds point lights without shadows.
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

enum class LightType { Directional, Point };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;  // point lights
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 0.8f;

    // Direction the light travels (the object's forward).
    Vector3 direction() const;
    void Inspect(Inspector& out) const override;
    std::string TypeName() const override { return "Light"; }
};

}  // namespace engine
