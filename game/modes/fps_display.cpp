/*
 * Moves a running frame time a tenth of the way toward each new one and prints its inverse, so a
 * single slow frame barely shifts the number.
 */
#include "game/modes/fps_display.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/math/math.h"

namespace game {

void FPSDisplay::Update() {
    Step(engine::Time::deltaTime);
}

void FPSDisplay::Step(float frameSeconds) {
    // One NaN or infinite time would stay in the running value for good, so such frames are
    // dropped, as are negative ones.
    if (!std::isfinite(frameSeconds) || frameSeconds < 0) return;
    deltaTime += (frameSeconds - deltaTime) * kSmoothing;
    if (engine::ui::Text* text = textFPS.get()) text->text = Format(deltaTime);
}

std::string FPSDisplay::Format(float smoothedSeconds) {
    // Written as a negated comparison so that NaN takes this branch along with zero and negatives.
    if (!(smoothedSeconds > 0)) return "0 fps";
    const double fps = engine::math::RoundHalfEven(1.0 / static_cast<double>(smoothedSeconds));
    return std::to_string(static_cast<long long>(fps)) + " fps";
}

void FPSDisplay::Inspect(engine::Inspector& out) const {
    out.Field("deltaTime", deltaTime);
}

}  // namespace game
