/*
 * Checks where row, column and grid layout groups put their children. Each test builds a strip,
 * gives it a group and child panels, runs a layout pass and compares screen rectangles. The canvas
 * scale is 1 at the fixture's 1280x720, so units read directly as pixels, and y grows upwards.
 */
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/vertical_layout_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui::testing {
namespace {

class LayoutGroupTest : public UiTest {
protected:
    // A 400x100 strip whose lower-left corner is at (0, 0) of the screen.
    GameObject* Strip(Vector2 size = {400, 100}) {
        GameObject* strip = Panel("Strip", {0, 0}, size);
        auto* rt = strip->GetComponent<RectTransform>();
        // Panel places things about the canvas centre; with anchors and pivot in the corner, the
        // same zero position means the screen's lower-left corner.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        return strip;
    }
};

TEST_F(LayoutGroupTest, HorizontalStacksWithPaddingSpacingAndAlignment) {
    GameObject* strip = Strip();
    auto* row = strip->AddComponent<HorizontalLayoutGroup>();
    row->padding = {10, 10, 5, 5};
    row->spacing = 4;
    row->childAlignment = TextAnchor::MiddleLeft;
    GameObject* a = Panel("A", {0, 0}, {50, 20}, strip);
    GameObject* hidden = Panel("Hidden", {0, 0}, {70, 20}, strip);
    GameObject* b = Panel("B", {0, 0}, {60, 40}, strip);
    hidden->SetActive(false);  // inactive children take no room
    row->Rebuild();
    // Centred in the 90 units between the paddings: A's y is 5 + (90 - 20) / 2 = 40. B's x is 10 +
    // 50 + 4 = 64, so the hidden child adds neither its width nor a second spacing.
    ExpectRect(ScreenRectOf(a), 10, 40, 50, 20);
    ExpectRect(ScreenRectOf(b), 64, 30, 60, 40);
    EXPECT_NEAR(row->PreferredSize().x, 10 + 50 + 4 + 60 + 10, 1e-4f);

    row->childAlignment = TextAnchor::UpperRight;
    row->Rebuild();
    // The run (114 wide) sits against the right padding: 400 - 10 - 114 = 276.
    ExpectRect(ScreenRectOf(a), 276, 75, 50, 20);
    ExpectRect(ScreenRectOf(b), 330, 55, 60, 40);
}

TEST_F(LayoutGroupTest, ControlledSizesShareRoomByFlexibility) {
    GameObject* strip = Strip();
    auto* row = strip->AddComponent<HorizontalLayoutGroup>();
    row->childControlWidth = row->childControlHeight = true;
    row->childForceExpandHeight = true;
    row->spacing = 10;
    // The panels start with no size, so the sizes checked below can only come from the group.
    GameObject* a = Panel("A", {0, 0}, {0, 0}, strip);
    GameObject* b = Panel("B", {0, 0}, {0, 0}, strip);
    auto* la = a->AddComponent<LayoutElement>();
    la->preferredWidth = 100;
    auto* lb = b->AddComponent<LayoutElement>();
    lb->preferredWidth = 50;
    lb->flexibleWidth = 1;
    row->Rebuild();
    ExpectRect(ScreenRectOf(a), 0, 0, 100, 100);
    ExpectRect(ScreenRectOf(b), 110, 0, 290, 100);  // the spare 240 goes to the flexible one
}

TEST_F(LayoutGroupTest, VerticalRunsTopDownAndAppliesEveryFrame) {
    GameObject* column = Strip({100, 300});
    auto* group = column->AddComponent<VerticalLayoutGroup>();
    group->spacing = 5;
    group->padding.top = 10;
    group->childControlWidth = true;
    group->childForceExpandWidth = true;
    GameObject* a = Panel("A", {0, 0}, {20, 30}, column);
    GameObject* b = Panel("B", {0, 0}, {20, 40}, column);
    world.RunFrames(1);  // no explicit Rebuild: the group lays out after Update
    // Heights are not controlled and stay 30 and 40: A's y is 300 - 10 - 30 = 260, B's is 260 - 5
    // - 40 = 215.
    ExpectRect(ScreenRectOf(a), 0, 260, 100, 30);
    ExpectRect(ScreenRectOf(b), 0, 215, 100, 40);
    // Sibling order decides the placing, not creation order, so B moves to the top at 300 - 10 -
    // 40 = 250.
    b->transform().SetSiblingIndex(0);
    world.RunFrames(1);
    ExpectRect(ScreenRectOf(b), 0, 250, 100, 40);
    ExpectRect(ScreenRectOf(a), 0, 215, 100, 30);
}

TEST_F(LayoutGroupTest, GridFillsRowsAndWraps) {
    GameObject* area = Strip({230, 300});
    auto* grid = area->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 20};
    grid->padding.left = 10;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 3; ++i) cells.push_back(Panel("Cell", {0, 0}, {1, 1}, area));
    grid->Rebuild();
    EXPECT_EQ(grid->ColumnCount(3), 2);  // (230 - 10 + 10) / 110 = 2 columns
    ExpectRect(ScreenRectOf(cells[0]), 10, 250, 100, 50);
    ExpectRect(ScreenRectOf(cells[1]), 120, 250, 100, 50);
    // The third cell wraps to the second row: 300 - 50 - 20 - 50 = 180.
    ExpectRect(ScreenRectOf(cells[2]), 10, 180, 100, 50);
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 1;
    grid->Rebuild();
    // One column puts it in the third row: 300 - 3 * 50 - 2 * 20 = 110.
    ExpectRect(ScreenRectOf(cells[2]), 10, 110, 100, 50);
}

}  // namespace
}  // namespace engine::ui::testing
