#pragma once
// The player at the wheel: the HUD's hold buttons on a phone, the keyboard axes and the left
// Ctrl key elsewhere (a controller's sticks arrive as the same axes). Without a HUD (the garage)
// it gives no input.
#include "game/vehicle/vehicle_driver.h"

namespace game {

class VehicleHud;

class PlayerDriver : public VehicleDriver {
public:
    DriverKind kind() const override { return DriverKind::Player; }
    void Drive(VehicleController& vehicle, VehicleControls& controls) override;

private:
    void ReadInput(const VehicleHud& hud, VehicleControls& controls);

    bool nitroHeld_ = false;  // in the frame before
};

}  // namespace game
