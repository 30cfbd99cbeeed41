/*
 * Assembles a battle's shared objects from one BattleSetUp and hands back the HUD with the
 * player's vehicle. The chosen BattleEnd steers the flags of the target registry, whether the exit
 * button shows at once, and whether a vehicle is spawned here. The save reader comes first because
 * the vehicle, spawned last, reads the current slot through it.
 */
#include "game/scenes/battle_setup.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/light.h"
#include "game/combat/targets_helper.h"
#include "game/core/save_load_data.h"
#include "game/menu/change_language.h"
#include "game/menu/localization.h"
#include "game/menu/options_game.h"
#include "game/modes/battle_hud.h"
#include "game/modes/ui_element.h"
#include "game/scenes/player_vehicle_spawn.h"

using namespace engine;

namespace game {

namespace {
void BuildOptionsAndLanguage() {
    auto* options = GameObject::Create("OptionsGame")->AddComponent<OptionsGame>();
    // The sun is looked up by name, so the scene's light has to exist before SetUpBattle runs;
    // without one, dirLight stays as constructed.
    if (GameObject* sun = options->gameObject()->world()->FindObject("Directional Light", true))
        options->dirLight = sun->GetComponent<Light>();

    GameObject* language = GameObject::Create("Localization");
    language->AddComponent<ChangeLanguage>();
    language->AddComponent<Localization>();
}
}  // namespace

BattleParts SetUpBattle(const BattleSetUp& setUp) {
    // The player's vehicle and the mirror's copies read the current slot's file through it.
    GameObject::Create("SaveLoadData")->AddComponent<SaveLoadData>();

    UIelement* hud = BuildBattleHud();
    if (auto* registry = hud->GetComponent<TargetsHelper>()) {
        // Both flags are written whatever the end: LastStanding gives true and false, Practice
        // false and true, Missions and Online false twice.
        registry->SetEndGame(setUp.end == BattleEnd::LastStanding);
        registry->SetPractice(setUp.end == BattleEnd::Practice);
    }
    if (setUp.end == BattleEnd::Practice || setUp.end == BattleEnd::Online) hud->ShowExitButton();
    BuildOptionsAndLanguage();
    // Leaves before the spawn, so playerAt and playerFacing are not read online.
    if (setUp.end == BattleEnd::Online) return {hud, nullptr};
    return {hud, SpawnPlayerVehicle(setUp.playerAt, setUp.playerFacing)};
}

}  // namespace game
