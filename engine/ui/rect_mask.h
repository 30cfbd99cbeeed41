#pragma once
// Clips its subtree to its rectangle: drawing is cut there and the pointer cannot hit
// children scrolled outside it (a scroll view's viewport).
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine::ui {

class RectMask : public Component {
public:
    // False when a RectMask above obj cuts the screen point away.
    static bool PointVisible(const GameObject* obj, Vector2 screenPoint);
};

}  // namespace engine::ui
