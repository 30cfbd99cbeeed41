/*
 * Stacks a group's children along one axis, with axis_ picking x for a row and 1 - axis_ naming
 * the other direction, so one body of code serves both. PreferredSize only measures. Rebuild works
 * in two passes: the first settles each size along the axis and hands out spare room, the second
 * walks a running position and places each child.
 */
#include "engine/ui/linear_layout_group.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace engine::ui {

Vector2 LinearLayoutGroup::PreferredSize() const {
    auto children = LayoutChildren();
    float along = 0, across = 0;
    for (RectTransform* c : children) {
        Vector2 p{PreferredWidthOf(c), PreferredHeightOf(c)};
        along += p[axis_];
        across = std::max(across, p[1 - axis_]);
    }
    // n children have n - 1 gaps. The empty check matters because size() is unsigned and 0 - 1
    // would wrap to a huge count. Three children of 40 with spacing 10 give 120 + 20 = 140, before
    // padding.
    if (!children.empty()) along += spacing * static_cast<float>(children.size() - 1);
    Vector2 out;
    out[axis_] = along;
    out[1 - axis_] = across;
    out.x += padding.left + padding.right;
    out.y += padding.top + padding.bottom;
    return out;
}

void LinearLayoutGroup::Rebuild() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    auto children = LayoutChildren();
    // Only the local list is turned round; the children keep their order in the hierarchy.
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    Rect r = rt->rect();
    const Vector2 inner{r.width - padding.left - padding.right, r.height - padding.top - padding.bottom};
    const bool control[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
    const int along = axis_, across = 1 - axis_;

    // Sizes along the stacking axis: preferred (or current), then spare room shared out.
    std::vector<float> size(children.size());
    std::vector<float> flex(children.size());
    float used = 0, totalFlex = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        Rect cr = children[i]->rect();
        float current = along == 0 ? cr.width : cr.height;
        size[i] = control[along]
                      ? (along == 0 ? PreferredWidthOf(children[i]) : PreferredHeightOf(children[i]))
                      : current;
        flex[i] = FlexibleOf(children[i], along);
        // Forced expansion gives every child at least one share, while a child with a larger
        // flexible value keeps it.
        if (expand[along]) flex[i] = std::max(flex[i], 1.0f);
        used += size[i];
        totalFlex += flex[i];
    }
    if (!children.empty()) used += spacing * static_cast<float>(children.size() - 1);
    float spare = inner[along] - used;
    if (spare > 0 && totalFlex > 0 && control[along]) {
        // Room is shared in proportion to flex. With 300 inside, sizes 50 and 100 and spacing 10,
        // spare is 140; flex 1 and 3 add 35 and 105, giving 85 and 205, which fill the group
        // exactly.
        for (size_t i = 0; i < children.size(); ++i) size[i] += spare * flex[i] / totalFlex;
        spare = 0;
    }
    // Without controlled sizes the spare room leaves gaps between children when expanding.
    float gapExtra = 0;
    if (spare > 0 && expand[along] && !control[along] && children.size() > 0) {
        // Each child gets an equal extra slot, half before it and half after. A spare of 60 over
        // three children gives 20 each: 10 at both ends and 20 plus spacing between neighbours.
        gapExtra = spare / static_cast<float>(children.size());
        spare = 0;
    }
    // Alignment places the whole run when it does not fill the group.
    float alignAlong = along == 0 ? HorizontalFraction(childAlignment) : VerticalFraction(childAlignment);
    float alignAcross = across == 0 ? HorizontalFraction(childAlignment) : VerticalFraction(childAlignment);
    // When children overflow, spare is negative and counts as zero, so the run starts at the
    // padding edge and overflows at the far end.
    float pos = (along == 0 ? padding.left : padding.top) + std::max(0.0f, spare) * alignAlong;

    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform* c = children[i];
        Rect cr = c->rect();
        float currentAcross = across == 0 ? cr.width : cr.height;
        float sizeAcross = currentAcross;
        if (control[across])
            sizeAcross =
                expand[across] ? inner[across] : (across == 0 ? PreferredWidthOf(c) : PreferredHeightOf(c));
        float slot = pos + gapExtra * 0.5f;
        float crossPos =
            (across == 0 ? padding.left : padding.top) + (inner[across] - sizeAcross) * alignAcross;
        if (along == 0)
            PlaceChild(c, slot, crossPos, size[i], sizeAcross);
        else
            PlaceChild(c, crossPos, slot, sizeAcross, size[i]);
        pos += size[i] + spacing + gapExtra;
    }
}

void LinearLayoutGroup::Inspect(Inspector& out) const {
    out.Field("spacing", spacing);
    Vector2 p = PreferredSize();
    out.json()["preferredSize"] = {p.x, p.y};
}

}  // namespace engine::ui
