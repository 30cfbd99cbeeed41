#pragma once
// A text floating at its object's position, drawn facing the screen (names over vehicles,
// damage numbers). UTF-8 text; the front end's fonts cover Latin, Cyrillic and CJK.
#include <string>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

class WorldLabel : public Component {
public:
    WorldLabel() = default;
    explicit WorldLabel(std::string text) : text(std::move(text)) {}

    std::string text;
    Color color = Color::White();
    float fontSize = 24.0f;  // pixels at the reference height of 720
    Vector3 offset{0};       // world-space offset from the object
    bool outline = true;
    float maxDistance = 200.0f;  // hidden farther than this from the camera

    Vector3 worldPosition() const;
    void Inspect(Inspector& out) const override;
    std::string TypeName() const override { return "WorldLabel"; }
};

}  // namespace engine
