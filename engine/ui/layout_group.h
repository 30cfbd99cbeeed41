#pragma once
// Places the active children of its object in a row, column or grid. Children are anchored
// at the group's top-left corner; with childControl* their size is set too. The layout is
// applied every frame after Update and whenever Rebuild() is called.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/ui/text_anchor.h"

namespace engine::ui {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    virtual void Rebuild() = 0;
    // Width and height the children need (padding included), for fitting the group.
    virtual Vector2 PreferredSize() const = 0;
    // Active children that take part (not ignoring layout).
    std::vector<RectTransform*> LayoutChildren() const;

protected:
    void Awake() override;
    void LateUpdate() override { Rebuild(); }
    // Puts a child's rectangle at (x, y) from the group's top-left corner, y downwards.
    static void PlaceChild(RectTransform* child, float x, float y, float width, float height);
    static float PreferredWidthOf(const RectTransform* child);
    static float PreferredHeightOf(const RectTransform* child);
    static float FlexibleOf(const RectTransform* child, int axis);
};

// Rebuilds every layout group under root (inner groups first, so outer ones see final sizes).
void ForceRebuildLayoutImmediate(RectTransform* root);

}  // namespace engine::ui
