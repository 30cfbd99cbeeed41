#pragma once
// The garage's options panel, advertising consent dialog and rating prompt, with their
// components (OptionsGame, GDPRPolicy, RateUs) on the menu object; the captions of the
// garage layout tied to the text table; and the run's ads object.
namespace engine {
class GameObject;
}

namespace game {

class MenuUI;

void BuildGarageServicesLayout(MenuUI& menu, engine::GameObject& menuObject, engine::GameObject& canvas);

}  // namespace game
