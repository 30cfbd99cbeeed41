#pragma once
// Shared work of the horizontal and vertical layout groups: one axis of stacking.
#include "engine/ui/layout_group.h"

namespace engine::ui {

class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool reverseArrangement = false;

    void Rebuild() override;
    Vector2 PreferredSize() const override;
    void Inspect(Inspector& out) const override;

protected:
    explicit LinearLayoutGroup(int axis) : axis_(axis) {}

private:
    int axis_;  // 0 a row, 1 a column
};

}  // namespace engine::ui
