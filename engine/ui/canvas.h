#pragma once
// Root of a UI tree drawn over the 3D view. The canvas covers the whole screen; its
// children are laid out in reference units (scaleFactor pixels each), so a layout made
// for referenceResolution keeps its proportions on other screens.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine::ui {

// ScreenSpaceOverlay covers the screen. WorldAnchored is a small canvas of its own size (the
// root's sizeDelta, in reference units) centred on the screen point of its object, as a tag
// over something in the world; it is not drawn while that point is behind the main camera.
enum class RenderMode { ScreenSpaceOverlay, WorldAnchored };
enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height, between in log space
    float constantScale = 1.0f;       // used by ConstantPixelSize
    int sortOrder = 0;                // higher draws on top and takes the pointer first

    // WorldAnchored: where the canvas's pivot lands on the screen, in pixels; false when its
    // object is behind the main camera (or there is none).
    bool AnchorOnScreen(Vector2& pixels) const;

    // Pixels per reference unit for the current engine::Screen size.
    float scaleFactor() const;
    static float ScaleFor(Vector2 screen, Vector2 reference, float match);

    // Enabled root canvases of the current world, lowest sortOrder first (ties keep the
    // order they were enabled in): the drawing order.
    static std::vector<Canvas*> AllSorted();
    bool isRootCanvas() const;
    // The root canvas above obj (itself included), or null.
    static Canvas* RootOf(const GameObject* obj);

    void Inspect(Inspector& out) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui
