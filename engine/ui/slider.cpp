/*
 * Maps pointer positions to a value between two bounds and draws that value through the anchors of
 * the fill and handle. A pointer position becomes a fraction of the track, SetNormalizedValue
 * scales it to the bounds, and Set clamps, rounds, stores, redraws and notifies. Changing a bound
 * or the whole-number flag runs the current value through Set again, so it can move the value and
 * fire the event.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {
bool Reversed(SliderDirection d) {
    return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}
// The result indexes the anchor vectors: 0 is x, 1 is y.
int AxisOf(SliderDirection d) {
    return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1;
}
}  // namespace

void Slider::SetMinValue(float v) {
    if (!std::isfinite(v)) return;
    min_ = v;
    Set(value_, true);
}
void Slider::SetMaxValue(float v) {
    if (!std::isfinite(v)) return;
    max_ = v;
    Set(value_, true);
}
void Slider::SetWholeNumbers(bool v) {
    whole_ = v;
    Set(value_, true);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    if (std::isnan(v)) return;
    // The bounds may be given in descending order, but clamp needs them ascending.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (whole_) v = std::round(v);
    if (v == value_) {
        // An equal value is still redrawn, because a bound may have moved: value 5 sits at 0.5 in
        // 0 to 10 but at 0.25 in 0 to 20. No event fires, since the value itself is the same.
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

// Equal bounds give 0 instead of dividing by zero. Descending bounds work because both differences
// change sign: value 2 from 10 to 0 is -8 / -10 = 0.8.
float Slider::normalizedValue() const {
    if (max_ == min_) return 0;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v) {
    if (std::isnan(v)) return;
    SetValue(min_ + (max_ - min_) * std::clamp(v, 0.0f, 1.0f));
}

void Slider::SetFromPointer(Vector2 screen) {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Rect r = rt->ScreenRect();
    int axis = AxisOf(direction);
    float extent = axis == 0 ? r.width : r.height;
    if (extent <= 0) return;
    float t = ((axis == 0 ? screen.x - r.x : screen.y - r.y)) / extent;
    // Screen positions grow right or up from the rectangle's origin, so reversed directions
    // measure from the far end.
    if (Reversed(direction)) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::UpdateVisuals() {
    int axis = AxisOf(direction);
    float t = normalizedValue();
    bool rev = Reversed(direction);
    if (RectTransform* fill = fillRect.get()) {
        // The fill grows from the starting end: at 0.3 it spans 0 to 0.3, or 0.7 to 1 when
        // reversed.
        fill->anchorMin[axis] = rev ? 1 - t : 0;
        fill->anchorMax[axis] = rev ? 1 : t;
    }
    if (RectTransform* handle = handleRect.get()) {
        float at = rev ? 1 - t : t;
        handle->anchorMin[axis] = handle->anchorMax[axis] = at;
    }
}

void Slider::Inspect(Inspector& out) const {
    Selectable::Inspect(out);
    out.Field("value", value_);
    out.Field("minValue", min_);
    out.Field("maxValue", max_);
}

}  // namespace engine::ui
