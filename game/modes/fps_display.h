#pragma once
// The frame-rate text: a smoothed frame time shown as whole frames per second.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace game {

class FPSDisplay : public engine::Component {
public:
    static constexpr float kSmoothing = 0.1f;  // share of the new frame time taken each frame

    float deltaTime = 0;
    engine::Weak<engine::ui::Text> textFPS;

    // One frame of frameSeconds: smooths and writes the text.
    void Step(float frameSeconds);
    // "60 fps" for a smoothed frame time of 1/60 s; "0 fps" before any frame.
    static std::string Format(float smoothedSeconds);

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "FPSDisplay"; }

protected:
    void Update() override;
};

}  // namespace game
