/*
 * Gives visible elements their faded draw colour and their inspector fields.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void Graphic::Awake() {
    RectOf(gameObject());
}

Color Graphic::DrawColor() const {
    // Fading is applied to a copy, so it does not build up from draw to draw.
    Color c = color;
    c.a *= CanvasGroup::AlphaOf(gameObject());
    return c;
}

void Graphic::Inspect(Inspector& out) const {
    out.json()["color"] = {color.r, color.g, color.b, color.a};
    out.Field("raycastTarget", raycastTarget);
}

}  // namespace engine::ui
