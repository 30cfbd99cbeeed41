/*
 * Computes UI rectangles on demand from anchors, pivot, position and size, with nothing cached, so
 * a changed field shows in the next query. RectInParent resolves one level in the parent's units,
 * and ScreenRect recurses upwards to turn that into pixels. Both recursions end at a root canvas,
 * which takes its rectangle from the screen or its world anchor, or at an object whose parent has
 * no RectTransform.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"

namespace engine::ui {
namespace {
Rect ScreenAsRect() {
    return {0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
}

// A world-anchored root: its own size about the screen point of its object, in pixels; an
// empty rect far off screen while that point cannot be seen.
Rect AnchoredRect(const Canvas& canvas, Vector2 size, Vector2 pivot) {
    Vector2 at;
    if (!canvas.AnchorOnScreen(at)) return {-1e6f, -1e6f, 0, 0};
    const Vector2 pixels = size * canvas.scaleFactor();
    // The pivot lands on the anchor point: at x 500, a width of 100 with scale 2 and pivot 0.5
    // covers 400 to 600.
    return {at.x - pixels.x * pivot.x, at.y - pixels.y * pivot.y, pixels.x, pixels.y};
}
}  // namespace

Vector2 RectTransform::offsetMin() const {
    // With position 10, size 100 and pivot 0.5 the two offsets are -40 and 60.
    return anchoredPosition - sizeDelta * pivot;
}
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition + sizeDelta * (Vector2(1) - pivot);
}

void RectTransform::SetOffsetMin(Vector2 value) {
    Vector2 shift = value - offsetMin();
    sizeDelta -= shift;
    // Shrinking by shift and moving the pivot by its (1 - pivot) part cancel out at the upper
    // corner. From offsets -40 and 60, setting the lower one to -20 gives size 80 and position 20,
    // and the upper offset stays 60.
    anchoredPosition += shift * (Vector2(1) - pivot);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 shift = value - offsetMax();
    sizeDelta += shift;
    anchoredPosition += shift * pivot;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    SetOffsetMin({left, bottom});
    // Insets count inwards, so right and top are negated. Insets of 10 on all sides end with
    // sizeDelta -20, meaning the parent's size less 20.
    SetOffsetMax({-right, -top});
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivotAt) {
    anchorMin = anchorMax = anchor;
    pivot = pivotAt;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    if (axis < 0 || axis > 1) return;
    Rect parent = parentRect() ? parentRect()->rect() : Rect{};
    float parentSize = axis == 0 ? parent.width : parent.height;
    // The anchors already span part of the parent, so only the rest is stored: for size 250 in a
    // parent of 400 with anchors 0.25 and 0.75, that is 250 - 200 = 50.
    sizeDelta[axis] = size - parentSize * (anchorMax[axis] - anchorMin[axis]);
}

RectTransform* RectTransform::parentRect() const {
    const Transform* p = gameObject()->transform().parent();
    // Only the direct parent is looked at; a plain object in between is not skipped over.
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::RectInParent() const {
    Vector2 parentSize{0};
    // A root canvas stands for the whole screen in its own units.
    if (auto* canvas = GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        float s = canvas->scaleFactor();
        if (canvas->renderMode == RenderMode::WorldAnchored) {
            const Rect r = AnchoredRect(*canvas, sizeDelta, pivot);
            return {r.x / s, r.y / s, r.width / s, r.height / s};
        }
        // Pixels divided by the scale factor give canvas units: a 1920 pixel screen at scale 2 is
        // 960 units wide. The root's own anchors play no part.
        return {0, 0, Screen::width / s, Screen::height / s};
    }
    if (RectTransform* parent = parentRect()) {
        Rect pr = parent->rect();
        parentSize = {pr.width, pr.height};
    } else {
        parentSize = {static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
    }
    Vector2 aMin = anchorMin * parentSize;
    Vector2 aMax = anchorMax * parentSize;
    Vector2 size = aMax - aMin + sizeDelta;
    // The pivot's reference point lies between the anchors at the pivot's own fraction. In a
    // parent of 400 with both anchors and the pivot at 0.5, position 0 and size 100, it is 200, so
    // the rectangle starts at 150.
    Vector2 pivotPos = aMin + (aMax - aMin) * pivot + anchoredPosition;
    Vector2 lo = pivotPos - size * pivot;
    return {lo.x, lo.y, size.x, size.y};
}

Rect RectTransform::rect() const {
    Rect r = RectInParent();
    return {-r.width * pivot.x, -r.height * pivot.y, r.width, r.height};
}

Vector2 RectTransform::ScreenScale() const {
    Vector2 scale{1};
    for (const Transform* t = &gameObject()->transform(); t; t = t->parent()) {
        const GameObject* o = t->gameObject();
        if (auto* canvas = o->GetComponent<Canvas>(); canvas && canvas->isRootCanvas())
            return scale * canvas->scaleFactor();
        Vector3 ls = t->localScale();
        scale *= Vector2(ls.x, ls.y);
    }
    return scale;
}

Rect RectTransform::ScreenRect() const {
    if (auto* canvas = GetComponent<Canvas>(); canvas && canvas->isRootCanvas())
        return canvas->renderMode == RenderMode::WorldAnchored ? AnchoredRect(*canvas, sizeDelta, pivot)
                                                               : ScreenAsRect();
    RectTransform* parent = parentRect();
    Rect local = RectInParent();
    // The pivot in the parent's units, then scaled about it by this object's local scale.
    Vector2 pivotLocal{local.x + local.width * pivot.x, local.y + local.height * pivot.y};
    Vector3 ls = gameObject()->transform().localScale();
    Vector2 own{ls.x, ls.y};
    if (!parent) {
        Vector2 size = Vector2(local.width, local.height) * own;
        Vector2 lo = pivotLocal - size * pivot;
        // Without a parent rectangle the local units are taken as pixels.
        return {lo.x, lo.y, size.x, size.y};
    }
    Rect pr = parent->ScreenRect();
    Vector2 ps = parent->ScreenScale();
    // Parent rect's lower-left in screen pixels is pr.x/pr.y; its units are ps pixels each.
    Vector2 pivotScreen = Vector2(pr.x, pr.y) + pivotLocal * ps;
    // Parent scale and own scale both size the rectangle, but only the parent's moves the pivot.
    // With ps 2, own 1.5, pivotLocal 200, width 100 and pivot 0.5, the pivot is at 400, the width
    // 300 and the left edge 250.
    Vector2 size = Vector2(local.width, local.height) * ps * own;
    Vector2 lo = pivotScreen - size * pivot;
    return {lo.x, lo.y, size.x, size.y};
}

void RectTransform::Inspect(Inspector& out) const {
    Rect r = ScreenRect();
    out.json()["screenRect"] = {r.x, r.y, r.width, r.height};
    out.json()["anchoredPosition"] = {anchoredPosition.x, anchoredPosition.y};
    out.json()["sizeDelta"] = {sizeDelta.x, sizeDelta.y};
}

Rect ScreenRectOf(const GameObject* obj) {
    if (!obj) return {};
    auto* rt = obj->GetComponent<RectTransform>();
    return rt ? rt->ScreenRect() : Rect{};
}

RectTransform* RectOf(GameObject* obj) {
    if (!obj) return nullptr;
    if (auto* rt = obj->GetComponent<RectTransform>()) return rt;
    return obj->AddComponent<RectTransform>();
}

}  // namespace engine::ui
