#pragma once
// The garage tools' widgets: the mirror switch, undo and redo, copy and paste under the
// figures panel on the left, the notice line above the palette and the paste summary in the
// middle. Captions come from the text table (GarageTools sets them in the player's language).
#include "engine/math/math.h"

namespace engine {
class GameObject;
}

namespace game {

class BuildVehicle;

void BuildGarageToolsLayout(BuildVehicle& build, engine::GameObject* canvas);

// Centre of a full-width row of the tools column (0 the mirror switch, 1 undo/redo, 2 copy and
// paste, 3 the next one free), from the canvas's top-left corner; by touch the rows are taller.
engine::Vector2 GarageToolsRowCentre(int row);
// The size of a full-width row's button before it grows by touch.
engine::Vector2 GarageToolsRowSize();

}  // namespace game
