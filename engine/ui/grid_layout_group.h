#pragma once
// Children in cells of one size, filled row by row from the top-left corner.
#include "engine/ui/layout_group.h"

namespace engine::ui {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void Rebuild() override;
    Vector2 PreferredSize() const override;
    // Columns the current width (or constraint) allows, at least 1.
    int ColumnCount(int childCount) const;
};

}  // namespace engine::ui
