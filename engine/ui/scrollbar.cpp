/*
 * Turns pointer positions and caller values into a stepped scroll position, and lays the handle
 * out along the track by moving its anchors. Pointer presses and drags go through SetFromPointer
 * to SetValue, and both setters end in Set, which stores, redraws and then optionally notifies.
 * Size feeds both the pointer mapping and the drawing, so the two must use the same formula.
 */
#include "engine/ui/scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {
bool Reversed(ScrollbarDirection d) {
    return d == ScrollbarDirection::RightToLeft || d == ScrollbarDirection::TopToBottom;
}
int AxisOf(ScrollbarDirection d) {
    return d == ScrollbarDirection::LeftToRight || d == ScrollbarDirection::RightToLeft ? 0 : 1;
}
}  // namespace

void Scrollbar::SetValue(float v) {
    Set(v, true);
}
void Scrollbar::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Scrollbar::Set(float v, bool notify) {
    if (std::isnan(v)) return;
    v = std::clamp(v, 0.0f, 1.0f);
    if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / (numberOfSteps - 1);
    // An unchanged value ends here, so a listener that sets the same value back does not recurse.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float v) {
    if (std::isnan(v)) return;
    size_ = std::clamp(v, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::SetFromPointer(Vector2 screen) {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Rect r = rt->ScreenRect();
    int axis = AxisOf(direction);
    // The handle's centre can travel only the track minus the handle. On a track from 0 to 100
    // with size 0.2, extent is 80 and start is 10, so a pointer at 50 gives 0.5. A handle filling
    // the track leaves no travel, and dividing by it is avoided.
    float extent = (axis == 0 ? r.width : r.height) * (1 - size_);
    if (extent <= 0) return;
    // The handle's centre follows the pointer.
    float start = (axis == 0 ? r.x : r.y) + (axis == 0 ? r.width : r.height) * size_ * 0.5f;
    float t = ((axis == 0 ? screen.x : screen.y) - start) / extent;
    SetValue(Reversed(direction) ? 1 - t : t);
}

void Scrollbar::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) SetFromPointer(data.position);
}

void Scrollbar::OnDrag(PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data.position);
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.get();
    if (!handle) return;
    int axis = AxisOf(direction);
    float start = value_ * (1 - size_);
    // Mirrors the handle: value 0.25 with size 0.2 starts at 0.2, or at 0.6 when reversed.
    if (Reversed(direction)) start = 1 - size_ - start;
    handle->anchorMin[axis] = start;
    handle->anchorMax[axis] = start + size_;
}

void Scrollbar::Inspect(Inspector& out) const {
    Selectable::Inspect(out);
    out.Field("value", value_);
    out.Field("size", size_);
}

}  // namespace engine::ui
