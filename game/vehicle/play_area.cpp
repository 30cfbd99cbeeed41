/*
 * Holds the area that woke last as the current one, and tests points against its box or moves them
 * back in.
 */
#include "game/vehicle/play_area.h"

#include <algorithm>

namespace game {

namespace {
PlayArea* current = nullptr;

float Clamp(float v, float low, float high) {
    // An area narrower than twice the margin keeps its middle.
    if (low > high) return (low + high) / 2;
    return std::clamp(v, low, high);
}
}  // namespace

PlayArea* PlayArea::Current() {
    return current;
}

void PlayArea::Awake() {
    current = this;
}

void PlayArea::OnDestroy() {
    // An old area destroyed after a new one woke must not clear the new one.
    if (current == this) current = nullptr;
}

bool PlayArea::Contains(engine::Vector3 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
}

engine::Vector3 PlayArea::Inside(engine::Vector3 p) const {
    // With x from 0 to 100, a point at 120 comes back at 94.
    return {Clamp(p.x, min.x + kReturnMargin, max.x - kReturnMargin), p.y,
            Clamp(p.z, min.z + kReturnMargin, max.z - kReturnMargin)};
}

}  // namespace game
