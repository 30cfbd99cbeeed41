#pragma once
// The garage tools' widgets: the mirror switch, undo and redo, copy and paste under the
// figures panel on the left, the notice line above the palette and the paste summary in the
// middle. Captions come from the text table (GarageTools sets them in the player's language).
namespace engine {
class GameObject;
}

namespace game {

class BuildVehicle;

void BuildGarageToolsLayout(BuildVehicle& build, engine::GameObject* canvas);

}  // namespace game
