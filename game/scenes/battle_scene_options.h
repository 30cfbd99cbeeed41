#pragma once
// A battle scene's own options and language objects: "OptionsGame" applies the stored quality
// and volume, "Localization" (with its ChangeLanguage) reads the scene's texts in the player's
// language and writes them into the HUD. Built after the HUD, whose widgets they fill.
namespace game {

enum class BattleTexts { Arena, Map, Online, Pvp };

void BuildBattleSceneOptions(BattleTexts texts);

}  // namespace game
