/*
 * Scrolls by moving the content's anchoredPosition under a fixed view. Positions are compared as
 * screen rectangles, and pixel shifts are divided by the content's ScreenScale before they are
 * applied. Dragging and setting a normalized position both end by syncing the scrollbars and then
 * telling listeners; LateUpdate keeps the content in bounds between drags.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"

namespace engine::ui {
namespace {
// How far content can move along an axis, in the content's parent units.
float Slack(const Rect& content, const Rect& view, int axis) {
    return axis == 0 ? content.width - view.width : content.height - view.height;
}
}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    // Without a viewport the object's own rectangle is the view.
    return GetComponent<RectTransform>();
}

Vector2 ScrollRect::normalizedPosition() const {
    RectTransform* c = content.get();
    RectTransform* v = ViewRect();
    if (!c || !v) return {0, 0};
    Rect cr = c->ScreenRect(), vr = v->ScreenRect();
    Vector2 out{0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        float slack = Slack(cr, vr, axis);
        // An axis whose content fits has nothing to scroll and reports 0, which also avoids
        // dividing by zero.
        if (slack <= 0) continue;
        float offset = axis == 0 ? vr.x - cr.x : vr.y - cr.y;  // 0 at the left/bottom end
        // With content 300 wide, a view of 100 and the content's left edge 50 pixels left of the
        // view's, this is 50 / 200 = 0.25.
        out[axis] = std::clamp(offset / slack, 0.0f, 1.0f);
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    RectTransform* c = content.get();
    RectTransform* v = ViewRect();
    if (!c || !v) return;
    Rect cr = c->ScreenRect(), vr = v->ScreenRect();
    Vector2 scale = c->ScreenScale();
    for (int axis = 0; axis < 2; ++axis) {
        float slack = Slack(cr, vr, axis);
        if (slack <= 0 || scale[axis] == 0) continue;
        // The inverse of normalizedPosition: for a view at 50, value 0.25 and slack 200, the
        // content's left edge belongs at 50 - 50 = 0.
        float want = (axis == 0 ? vr.x : vr.y) - std::clamp(value[axis], 0.0f, 1.0f) * slack;
        float have = axis == 0 ? cr.x : cr.y;
        c->anchoredPosition[axis] += (want - have) / scale[axis];
    }
    SyncScrollbars();
    // Listeners get the position measured after the move, not the value asked for.
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    SetNormalizedPosition({v, normalizedPosition().y});
}
void ScrollRect::SetVerticalNormalizedPosition(float v) {
    SetNormalizedPosition({normalizedPosition().x, v});
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    dragging_ = true;
}
void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* c = content.get();
    if (!c) return;
    Vector2 scale = c->ScreenScale();
    if (horizontal && scale.x != 0) c->anchoredPosition.x += data.delta.x / scale.x;
    if (vertical && scale.y != 0) c->anchoredPosition.y += data.delta.y / scale.y;
    // Clamping before the sync stops the content at its edge, so bars and listeners do not see an
    // overshoot.
    Clamp();
    SyncScrollbars();
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::Clamp() {
    RectTransform* c = content.get();
    RectTransform* v = ViewRect();
    if (!c || !v) return;
    Rect cr = c->ScreenRect(), vr = v->ScreenRect();
    Vector2 scale = c->ScreenScale();
    for (int axis = 0; axis < 2; ++axis) {
        // A direction that is switched off is left where it is.
        if (scale[axis] == 0 || !(axis == 0 ? horizontal : vertical)) continue;
        float cLo = axis == 0 ? cr.x : cr.y, cSize = axis == 0 ? cr.width : cr.height;
        float vLo = axis == 0 ? vr.x : vr.y, vSize = axis == 0 ? vr.width : vr.height;
        float shift = 0;
        if (cSize <= vSize) {
            // Smaller content rests at the start: the top for columns, the left for rows.
            shift = axis == 0 ? vLo - cLo : (vLo + vSize) - (cLo + cSize);
        } else if (cLo > vLo) {
            // Content larger than the view must cover it. For a view from 0 to 100 and content 300
            // wide, a left edge at 20 is pulled back by 20; one at -250 ends at 50 and is pushed
            // on by 50.
            shift = vLo - cLo;
        } else if (cLo + cSize < vLo + vSize) {
            shift = (vLo + vSize) - (cLo + cSize);
        }
        c->anchoredPosition[axis] += shift / scale[axis];
    }
}

void ScrollRect::SyncScrollbars() {
    Vector2 n = normalizedPosition();
    if (Scrollbar* h = horizontalScrollbar.get()) h->SetValueWithoutNotify(n.x);
    if (Scrollbar* v = verticalScrollbar.get()) v->SetValueWithoutNotify(n.y);
}

void ScrollRect::LateUpdate() {
    // OnDrag clamps for itself; outside a drag this catches content or view sizes that changed
    // during the frame.
    if (!dragging_) Clamp();
}

}  // namespace engine::ui
