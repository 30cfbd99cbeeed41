#pragma once
// The battle HUD's result widgets: the result panel with the three counts, the money panel
// with the double-reward button, and the aim mark over the weapon target.
namespace engine {
class GameObject;
}

namespace game {

class UIelement;

void BuildBattleResultPanels(UIelement& hud, engine::GameObject& canvas);

}  // namespace game
