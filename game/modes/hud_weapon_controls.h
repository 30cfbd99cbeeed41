#pragma once
// The battle HUD's weapon controls: the auto-fire button with its panel of per-kind switches,
// the auto-battle switch and the screen-effects switch.
namespace engine {
class GameObject;
}

namespace game {

class UIelement;

void BuildWeaponControls(UIelement& hud, engine::GameObject* canvas);

}  // namespace game
