#pragma once
// Sizes of what a finger presses when the game is played by touch. A target should be 7 mm
// across on a 400-dpi phone: 110 px of a 1080-pixel-high screen, which is 73 units of the
// 1280 x 720 reference canvas (the canvas follows width and height half and half, so a
// wide phone's unit is a little larger and the same 74 units stay above 7 mm there).
#include <algorithm>

#include "engine/math/math.h"
#include "engine/platform/platform.h"

namespace game::touch {

constexpr float kTarget = 74;  // reference units

inline bool Layout() {
    return engine::Platform::IsMobile();
}

// size, grown to a finger's size when played by touch.
inline engine::Vector2 Size(engine::Vector2 size) {
    if (!Layout()) return size;
    return {std::max(size.x, kTarget), std::max(size.y, kTarget)};
}

// The desktop's value, or the touch layout's.
inline float Pick(float desktop, float touchValue) {
    return Layout() ? touchValue : desktop;
}

}  // namespace game::touch
