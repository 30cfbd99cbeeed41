#pragma once
// Layouts of the garage's progression panels, each filling the fields of its components on
// the menu's object: the slot and capacity panels, the loot-box panel, the daily tasks and
// the daily gift row. The menu's buttons for them stand in a column under the figures.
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
namespace menu_column {
constexpr float kX = 131;  // centre, under the figures panel
constexpr float kWidth = 250;
constexpr float kHeight = 40;
constexpr float kTop = -222;
constexpr float kPitch = 46;
constexpr float Y(int row) {
    return kTop - kPitch * static_cast<float>(row);
}
}  // namespace menu_column

}  // namespace game
