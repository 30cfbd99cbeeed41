/*
 * Shared base of the layout groups: it selects the children that take part, measures them and
 * writes their rectangles. A group's Rebuild takes its list from LayoutChildren and hands each
 * result to PlaceChild. ForceRebuildLayoutImmediate runs those rebuilds over a whole tree, nested
 * groups before the ones that contain them.
 */
#include "engine/ui/layout_group.h"

#include <functional>

#include "engine/core/game_object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void LayoutGroup::Awake() {
    RectOf(gameObject());
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* t : gameObject()->transform().children()) {
        GameObject* child = t->gameObject();
        // Looks at the child's own flag, so a group under an inactive parent can still be
        // measured.
        if (!child->activeSelf() || child->IsPendingDestroy()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        if (auto* le = child->GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout)
            continue;
        out.push_back(rt);
    }
    return out;
}

void LayoutGroup::PlaceChild(RectTransform* child, float x, float y, float width, float height) {
    // Both anchors sit at the parent's top-left corner, where y points up, so the downward y is
    // negated below.
    child->anchorMin = child->anchorMax = {0, 1};
    child->sizeDelta = {width, height};
    // The position is that of the pivot: x 10, width 100 and pivot 0.5 give 60, and y 20, height
    // 40 and pivot 0.5 give -40.
    child->anchoredPosition = {x + width * child->pivot.x, -(y + height * (1 - child->pivot.y))};
}

namespace {
float Preferred(const RectTransform* child, int axis) {
    if (auto* le = child->GetComponent<LayoutElement>(); le && le->enabled()) {
        float p = axis == 0 ? le->preferredWidth : le->preferredHeight;
        float m = axis == 0 ? le->minWidth : le->minHeight;
        // The minimum can raise the preferred size: 50 with a minimum of 80 gives 80. An unset
        // minimum is negative and loses.
        if (p >= 0) return std::max(p, m);
        if (m >= 0) return m;
    }
    // A nested group answers with what its content needs, not its present rectangle.
    if (auto* group = child->GetComponent<LayoutGroup>(); group && group->enabled())
        return group->PreferredSize()[axis];
    // Each comparison counts as 0 or 1, which picks the width or the height.
    return child->rect().width * (axis == 0) + child->rect().height * (axis == 1);
}
}  // namespace

float LayoutGroup::PreferredWidthOf(const RectTransform* child) {
    return Preferred(child, 0);
}
float LayoutGroup::PreferredHeightOf(const RectTransform* child) {
    return Preferred(child, 1);
}

float LayoutGroup::FlexibleOf(const RectTransform* child, int axis) {
    if (auto* le = child->GetComponent<LayoutElement>(); le && le->enabled()) {
        float f = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
        // Zero and unset both mean that the child takes no share of spare room.
        if (f > 0) return f;
    }
    return 0;
}

void ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root) return;
    std::function<void(GameObject*)> visit = [&](GameObject* obj) {
        for (Transform* t : obj->transform().children()) visit(t->gameObject());
        for (LayoutGroup* g : obj->GetComponents<LayoutGroup>())
            if (g->enabled()) g->Rebuild();
    };
    visit(root->gameObject());
}

}  // namespace engine::ui
