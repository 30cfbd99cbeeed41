#pragma once
// The garage's surroundings: a workshop with a tiled floor, brick walls, a roll-up door,
// workbench, shelves, tyres and barrels, roof trusses and hanging lamps round the building
// spot at the origin. Scenery only (layer 0): the garage's block rays never see it.
namespace game {

inline constexpr float kWorkshopHalfSize = 14.0f;  // units from the middle to a wall's inner face

void BuildGarageWorkshop();

}  // namespace game
