/*
 * Copies fixed throttle and steering into the controls, holds the booster off and leaves fire
 * switches alone.
 */
#include "game/vehicle/vehicle_driver.h"

#include "game/vehicle/vehicle_controls.h"

namespace game {

void HeldDriver::Drive(VehicleController&, VehicleControls& controls) {
    controls.throttle = throttle_;
    controls.steering = steering_;
    controls.booster = false;
}

}  // namespace game
