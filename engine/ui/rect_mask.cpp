/*
 * Walks from an object, itself included, up through its parents and rejects a screen point outside
 * any enabled mask's rectangle; null counts as visible.
 */
#include "engine/ui/rect_mask.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

bool RectMask::PointVisible(const GameObject* obj, Vector2 p) {
    for (const Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent()) {
        auto* mask = t->gameObject()->GetComponent<RectMask>();
        if (mask && mask->enabled() && !ScreenRectOf(t->gameObject()).Contains(p)) return false;
    }
    return true;
}

}  // namespace engine::ui
