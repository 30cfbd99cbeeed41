#pragma once
// The garage's cards: which are modal, and which of them open by themselves in turn.
namespace engine {
class GameObject;
}

namespace game {

class MenuUI;
class BuildVehicle;

// After every panel of the garage is built.
void BuildGarageCards(MenuUI& menu, engine::GameObject& menuObject, engine::GameObject& canvas,
                      BuildVehicle* build);

}  // namespace game
