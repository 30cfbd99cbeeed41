/*
 * Sets up a duel against an opponent whose vehicle comes from the online service. It builds the
 * arena and the player's battle first, then prepares the opponent, a status panel and the hidden
 * controls, and hands them all to a PvpMode component. From there PvpMode has what it needs to run
 * the duel; this code only wires it up and, outside a replay, makes sure the service client
 * exists.
 */
#include "game/scenes/pvp_scene.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/localization_text.h"
#include "game/menu/widget_kit.h"
#include "game/modes/pvp_opponent_driver.h"
#include "game/modes/replay_session.h"
#include "game/modes/ui_element.h"
#include "game/online/opponent_client_manager.h"
#include "game/online/pvp_mode.h"
#include "game/scenes/arena_looks.h"
#include "game/scenes/battle_setup.h"
#include "game/scenes/scenery.h"
#include "game/vehicle/vehicle_controller.h"

using namespace engine;

namespace game {

namespace {
// Index into both the arena's spawn points and its yaws, so the arena must offer at least four.
constexpr size_t kOpponentSpawn = 3;  // across the ring from the player
const Vector3 kPlayerStart{0, 1, -40};
}  // namespace

void BuildPvpScene(Scene&) {
    scenery::Light({.top = {0.26f, 0.34f, 0.62f, 1},
                    .horizon = {0.70f, 0.78f, 0.88f, 1},
                    .ground = {0.36f, 0.36f, 0.38f, 1},
                    .ambient = {0.32f, 0.34f, 0.42f, 1},
                    .sunEuler = {55, 120, 0},
                    .sunColor = {0.96f, 0.96f, 1.0f, 1},
                    .sunIntensity = 1.0f,
                    .fog = true,
                    .fogColor = {0.70f, 0.76f, 0.86f, 1},
                    .fogDensity = 0.003f});
    Arena arena = BuildArena(DerbyLook());

    GameObject* playerSpawn = GameObject::Create("PlayerSpawn");
    playerSpawn->transform().SetPosition(kPlayerStart);
    const BattleParts battle = SetUpBattle(
        {BattleEnd::LastStanding, playerSpawn->transform().position(), playerSpawn->transform().rotation()});
    UIelement* hud = battle.hud;
    GameObject* player = battle.player;

    // The opponent is built from the service's string, so it loads no file when it starts.
    VehicleController* opponent = scenery::PrepareComputerVehicle(
        "VehicleAI_Pvp", arena.spawnPoints[kOpponentSpawn], arena.spawnYaw[kOpponentSpawn], 0.0f);
    // Nothing in this function switches the opponent on; it is only passed to PvpMode below.
    opponent->SetDriver(std::make_unique<PvpOpponentDriver>(0.0f));

    // The status panel: one line of the conversation with the service at a time.
    GameObject* canvas = hud->Canvas();
    GameObject* info = widgets::Panel("PanelPvpInfo", canvas, {0.5f, 1}, {0, -150}, {560, 110}, {0.5f, 0.5f},
                                      widgets::kShade);
    ui::Text* infoText = widgets::Label("textPvpInfo", info, {0.5f, 0.5f}, {0, 0}, {540, 100}, "", 22);
    info->SetActive(false);

    // Controls and the auto-battle switch wait for the opponent.
    GameObject* controls = hud->TouchControls();
    // Read before the next line hides the controls. Afterwards activeSelf would be false
    // everywhere, and the mode could not tell a touch layout from one that never showed them.
    const bool touchControls = controls && controls->activeSelf();
    if (controls) controls->SetActive(false);
    GameObject* autoBattle = hud->AutoBattleSwitch();
    if (autoBattle) autoBattle->SetActive(false);

    GameObject* modeObject = GameObject::Create("PvpMode");
    // On an active object the component could start as soon as it is added, with its fields still
    // empty. The object is switched on only after the last field and the HUD action are set.
    modeObject->SetActive(false);  // fields first
    auto* mode = modeObject->AddComponent<opponents::PvpMode>();
    mode->vehicleControllAI = opponent;
    mode->vehicleControllPlayer = player->GetComponent<VehicleController>();
    mode->PanelPvpInfo = info;
    mode->textPvpInfo = infoText;
    // This and the auto-battle switch may be null when the HUD has none.
    mode->PanelButtonControl = controls;
    mode->buttonAutoBattle = autoBattle;
    mode->showTouchControls = touchControls;
    mode->texts = [](const std::string& key) { return LocalizationText::GetText(key); };
    // The same flag decides below whether the service client is needed: a replay opens none.
    mode->replaying = ReplaySession::Get().playing();
    // The HUD keeps the action, so it holds the mode weakly and a press after the mode is gone
    // does nothing.
    Weak<opponents::PvpMode> self(mode);
    hud->AddAutoBattleAction([self] {
        if (self) self->AutoBatleOn();
    });
    modeObject->SetActive(true);

    // It outlives this scene: the garage's arrival closes its connection.
    if (!mode->replaying) opponents::ClientManager::Ensure();
}

}  // namespace game
