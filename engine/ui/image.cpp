/*
 * Applies the fill and native size rules of an image and reports its state.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"
#include "engine/ui/sprites.h"

namespace engine::ui {

void Image::SetFillAmount(float value) {
    // NaN is tested first because its comparisons are all false, so clamp would let it through.
    fillAmount_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

bool Image::SetNativeSize() {
    auto size = Sprites::Size(sprite);
    if (!size) return false;
    RectTransform* rt = RectOf(gameObject());
    // Native size means the rectangle itself, whatever the anchors stretch.
    rt->anchorMax = rt->anchorMin;
    // With equal anchors the parent's size adds nothing.
    rt->sizeDelta = *size;
    return true;
}

void Image::Inspect(Inspector& out) const {
    Graphic::Inspect(out);
    out.Field("sprite", sprite);
    out.Field("fillAmount", fillAmount_);
}

}  // namespace engine::ui
