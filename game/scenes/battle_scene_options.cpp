/*
 * Creates a battle scene's options object, linked to its sun if there is one, and a localization
 * object that is told which scene's texts to load.
 */
#include "game/scenes/battle_scene_options.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/light.h"
#include "game/menu/change_language.h"
#include "game/menu/localization.h"
#include "game/menu/options_game.h"

using namespace engine;

namespace game {

void BuildBattleSceneOptions(BattleTexts texts) {
    auto* options = GameObject::Create("OptionsGame")->AddComponent<OptionsGame>();
    if (GameObject* sun = options->gameObject()->world()->FindObject("Directional Light", true))
        options->dirLight = sun->GetComponent<Light>();

    GameObject* language = GameObject::Create("Localization");
    language->SetActive(false);  // the scene flags first: the texts are read when it wakes
    auto* change = language->AddComponent<ChangeLanguage>();
    // At most one flag is set; BattleTexts::Arena leaves all three false.
    change->sceneMap = texts == BattleTexts::Map;
    change->sceneNet = texts == BattleTexts::Online;
    change->scenePvp = texts == BattleTexts::Pvp;
    language->AddComponent<Localization>();
    // Waking comes last, when both components are attached and the flags are set.
    language->SetActive(true);
}

}  // namespace game
