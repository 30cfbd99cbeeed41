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
void BuildDailyTasksLayout(MenuUI& menu, engine::GameObject& menuObject, engine::GameObject* canvas);
void BuildGiftRowLayout(MenuUI& menu, engine::GameObject& menuObject, engine::GameObject* canvas);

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

}  // namespace game
