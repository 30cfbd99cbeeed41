#pragma once
// Layouts of the garage's progression panels, each filling the fields of its components on
// the menu's object: the slot and capacity panels, the loot-box panel, the daily tasks and
// the daily gift row. The menu's buttons for them stand in a column under the figures.
#include "game/core/touch_target.h"

namespace engine {
class GameObject;
}

namespace game {

class MenuUI;

void BuildGarageSlotsLayout(MenuUI& menu, engine::GameObject& menuObject, engine::GameObject* canvas);
void BuildLootBoxLayout(MenuUI& menu, engine::GameObject& menuObject, engine::GameObject* canvas);
void BuildDailyTasksLayout(engine::GameObject& menuObject, engine::GameObject* canvas);
void BuildGiftRowLayout(engine::GameObject& menuObject, engine::GameObject* canvas);

// The menu column's buttons, top to bottom.
// The progression buttons sit in the top bar, in the gaps beside the name field (the column
// under the figures holds the garage tools).
namespace menu_column {
constexpr float kWidth = 108;
constexpr float kHeight = 44;  // by touch the buttons grow to a finger's height
// 0 slots, 1 daily tasks, 2 loot boxes: slots and boxes left of the name, tasks right of it.
constexpr float X(int row) {
    return row == 1 ? 851.0f : 316.0f + 114.0f * static_cast<float>(row / 2);
}
inline float Y(int) {
    return touch::Pick(-28, -6 - touch::kTarget / 2);
}
}  // namespace menu_column

// By touch the grown buttons leave one free area for the panels that open over the garage:
// right of the figures' capacity button and the garage tools, left of the free reward,
// under the top bar and the frame counter, above the garage notice. Panels centre on it and stay within its
// smallest size (a 1280-unit-wide canvas, 644 units high on a 20:9 phone).
namespace touch_area {
constexpr float kLeft = 340;
constexpr float kRight = 200;
constexpr float kTop = 104;
constexpr float kBottom = 120;
constexpr float kMaxWidth = 1280 - kLeft - kRight;
constexpr float kMaxHeight = 644 - kTop - kBottom;
// Offset from the canvas centre to the area's centre.
constexpr float kCentreX = (kLeft - kRight) / 2;
constexpr float kCentreY = (kBottom - kTop) / 2;
// A close button's inset from its panel's top-right corner by touch, inside the panel.
constexpr float kCloseInset = 4 + touch::kTarget / 2;
}  // namespace touch_area

}  // namespace game
