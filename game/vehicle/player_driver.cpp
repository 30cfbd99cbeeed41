/*
 * Fills the throttle, steering and booster from the HUD buttons or the input axes; without a HUD
 * the controls stay as they were passed in.
 */
#include "game/vehicle/player_driver.h"

#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "game/vehicle/vehicle_controller.h"
#include "game/vehicle/vehicle_controls.h"
#include "game/vehicle/vehicle_hud.h"

using namespace engine;

namespace game {

void PlayerDriver::Drive(VehicleController& vehicle, VehicleControls& controls) {
    if (const VehicleHud* hud = vehicle.hud()) ReadInput(*hud, controls);
}

void PlayerDriver::ReadInput(const VehicleHud& hud, VehicleControls& controls) {
    const bool nitro = hud.ButtonValue(HudButton::Nitro) == 1.0f;
    if (Platform::IsMobile()) {
        // Gas and brake held together cancel to 0, as do left and right.
        controls.throttle = hud.ButtonValue(HudButton::Gas) - hud.ButtonValue(HudButton::Break);
        controls.steering = hud.ButtonValue(HudButton::Right) - hud.ButtonValue(HudButton::Left);
        // Nitro held since the last frame forces full throttle.
        if (nitroHeld_) controls.throttle = 1;
        // Stored after the test above, so the forced throttle starts one call after the press,
        // while the booster below answers at once.
        nitroHeld_ = nitro;
    } else {
        controls.throttle = Input::GetAxis("Vertical");
        controls.steering = Input::GetAxis("Horizontal");
        nitroHeld_ = Input::GetKey(KeyCode::LeftControl) || nitro;
    }
    controls.booster = nitroHeld_;
}

}  // namespace game
