#pragma once

namespace game {

// The HUD every battle scene shares: a root object carrying UIelement and the target
// registry, the main camera under it, and a canvas with the driving buttons, bars and texts.
class UIelement;

UIelement* BuildBattleHud();

}  // namespace game
