#pragma once
// Rectangle of a UI object relative to its parent's rectangle, as designers set it:
// anchors (fractions of the parent), a pivot (fraction of itself), the pivot's offset
// from the anchors and the size beyond the anchors. Every UI object carries one.
//
// Units are the canvas's reference units; ScreenRect() turns them into screen pixels
// (origin bottom-left, y up) with the canvas scale and the transforms' local scale.
// Rotation is left to drawing; hit tests use the unrotated rectangle.
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine::ui {

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0};
    Vector2 sizeDelta{100, 100};

    // Corners' offsets from the anchors (lower-left and upper-right); setting one keeps
    // the other corner where it is.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // Stretch to the parent's rectangle with the given insets (all zero: fill it).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Fixed size at a point of the parent given in fractions.
    void Place(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivotAt = {0.5f, 0.5f});
    void SetSizeWithCurrentAnchors(int axis, float size);  // axis 0 width, 1 height

    // Own rectangle in own local units, relative to the pivot (like a designer's view).
    Rect rect() const;
    // Rectangle in the parent's units, origin at the parent rectangle's lower-left corner.
    Rect RectInParent() const;
    // Screen pixels, origin bottom-left. A canvas root covers the whole screen.
    Rect ScreenRect() const;
    // Pixels per local unit on screen (canvas scale times every local scale above).
    Vector2 ScreenScale() const;
    RectTransform* parentRect() const;

    void Inspect(Inspector& out) const override;
};

// Screen pixels of obj's rectangle (bottom-left origin); an empty rect when obj is null
// or has no RectTransform.
Rect ScreenRectOf(const GameObject* obj);
// The RectTransform of obj, added when missing.
RectTransform* RectOf(GameObject* obj);

}  // namespace engine::ui
