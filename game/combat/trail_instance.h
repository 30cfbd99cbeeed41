#pragma once
// A bullet tracer: a line from the muzzle to where the shot ended, fading out.
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace game {

class TrailInstance : public engine::Component {
public:
    // distance is what weapons pass (60); it does not change the drawing.
    void Calculate(float distance, engine::Vector3 start, engine::Vector3 end);

    std::string TypeName() const override { return "TrailInstance"; }
};

}  // namespace game
