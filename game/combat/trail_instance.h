#pragma once
// A bullet tracer: a line from the muzzle to where the shot ended, fading out.
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {
class LineRenderer;
}

namespace game {

class TrailInstance : public engine::Component {
public:
    static constexpr float kFadeRate = 10.0f;     // fraction of the colour gap per second
    static constexpr float kRemoveDelay = 0.5f;   // seconds after the colour has faded
    static constexpr float kPointDelay = 0.001f;  // seconds between drawing steps: one frame

    engine::LineRenderer* lr = nullptr;
    engine::Color currentColor = engine::Color::White();
    engine::Color colorOnEnd = engine::Color::Clear();

    // distance is what weapons pass (60); it does not change the drawing.
    void Calculate(float distance, engine::Vector3 start, engine::Vector3 end);
    bool removalScheduled() const { return removing_; }

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "TrailInstance"; }

protected:
    void Update() override;

private:
    engine::Routine DrawPointByPoint(engine::Vector3 start, engine::Vector3 end);
    bool removing_ = false;
};

}  // namespace game
