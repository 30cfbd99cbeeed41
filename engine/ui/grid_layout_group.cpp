/*
 * Lays children out in equal cells, row by row. ColumnCount picks the number of columns, and both
 * PreferredSize and Rebuild derive the rows from it, so the size reported and the cells placed
 * follow the same arithmetic.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine::ui {

int GridLayoutGroup::ColumnCount(int childCount) const {
    int n = std::max(1, childCount);
    if (constraint == GridConstraint::FixedColumnCount) return std::max(1, constraintCount);
    if (constraint == GridConstraint::FixedRowCount) {
        int rows = std::max(1, constraintCount);
        // Rounds up so that no child is left over: 7 children in 3 rows give 9 / 3 = 3 columns.
        return std::max(1, (n + rows - 1) / rows);
    }
    auto* rt = GetComponent<RectTransform>();
    float width = rt ? rt->rect().width - padding.left - padding.right : cellSize.x;
    float step = cellSize.x + spacing.x;
    // Avoids dividing by zero or a negative step; all children then share one row.
    if (step <= 0) return n;
    // A row has one gap fewer than cells, hence the extra spacing: width 320, cells of 100 and
    // spacing 10 give 330.001 / 110, so 3 columns. The small addition keeps rounding from losing
    // an exact fit.
    int fit = static_cast<int>(std::floor((width + spacing.x + 0.001f) / step));
    return std::clamp(fit, 1, n);
}

Vector2 GridLayoutGroup::PreferredSize() const {
    int n = static_cast<int>(LayoutChildren().size());
    int cols = ColumnCount(n);
    int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    int shownCols = std::min(cols, n);
    return {padding.left + padding.right + shownCols * cellSize.x + std::max(0, shownCols - 1) * spacing.x,
            padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
}

void GridLayoutGroup::Rebuild() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    auto children = LayoutChildren();
    int n = static_cast<int>(children.size());
    int cols = ColumnCount(n);
    int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    // Two children in a five-column grid are aligned as a block two cells wide.
    int shownCols = std::min(cols, n);
    Rect r = rt->rect();
    float usedW = shownCols * cellSize.x + std::max(0, shownCols - 1) * spacing.x;
    float usedH = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    float innerW = r.width - padding.left - padding.right;
    float innerH = r.height - padding.top - padding.bottom;
    // An overflowing grid has no spare room to share, so it starts at the padding.
    float x0 = padding.left + std::max(0.0f, innerW - usedW) * HorizontalFraction(childAlignment);
    float y0 = padding.top + std::max(0.0f, innerH - usedH) * VerticalFraction(childAlignment);
    for (int i = 0; i < n; ++i) {
        int col = i % cols, row = i / cols;
        PlaceChild(children[static_cast<size_t>(i)], x0 + col * (cellSize.x + spacing.x),
                   y0 + row * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
    }
}

}  // namespace engine::ui
