/*
 * Waits, frame by frame, for the HUD, its player vehicle and that vehicle's figures, then hands
 * the driving over once. Place also notes the autoplay in the replay session before the component
 * exists.
 */
#include "game/modes/autoplay_pilot.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/combat/battle_record.h"
#include "game/modes/replay_session.h"
#include "game/modes/ui_element.h"
#include "game/vehicle/vehicle_controller.h"

namespace game {

AutoplayPilot* AutoplayPilot::Place() {
    ReplaySession::Get().NoteAutoplay();
    return engine::GameObject::Create("Autoplay")->AddComponent<AutoplayPilot>();
}

bool AutoplayPilot::KeepGoing() {
    return !BattleRecord::Current().finished;
}

void AutoplayPilot::Update() {
    if (handedOver_) return;
    UIelement* hud = UIelement::OfMainCamera();
    VehicleController* vehicle = hud ? hud->PlayerVehicle() : nullptr;
    if (!vehicle || !vehicle->assembly().figuresReady()) return;
    // A vehicle the computer already drives is left alone, yet still counts as handed over.
    if (!vehicle->IsComputerDriven()) hud->OnAIVehicle();
    handedOver_ = true;
    engine::Log::Info("Autoplay: the computer drives the player's vehicle");
}

}  // namespace game
