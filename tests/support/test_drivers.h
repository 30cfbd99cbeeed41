#pragma once
// Who drives a test vehicle, set as the scenes set it: the player's input, a computer whose
// controls stay put, or the player's vehicle handed to the computer by the auto-battle switch.
#include <memory>

#include "game/vehicle/player_driver.h"
#include "game/vehicle/vehicle_controller.h"
#include "game/vehicle/vehicle_driver.h"

namespace test_drivers {

inline void Player(game::VehicleController& v) {
    v.SetDriver(std::make_unique<game::PlayerDriver>());
}

inline void Computer(game::VehicleController& v, float throttle = 0, float steering = 0) {
    v.SetDriver(std::make_unique<game::HeldDriver>(game::DriverKind::Computer, throttle, steering));
}

inline void PlayersUnderComputer(game::VehicleController& v) {
    Player(v);
    v.SetStandIn(std::make_unique<game::HeldDriver>(game::DriverKind::Computer));
    v.HandOver();
}

// computer x players: a computer opponent, the player, the player's vehicle under the computer;
// neither is a vehicle nobody drives.
inline void DriveAs(game::VehicleController& v, bool computer, bool players) {
    v.SetStandIn(nullptr);
    if (players && computer)
        PlayersUnderComputer(v);
    else if (players)
        Player(v);
    else if (computer)
        Computer(v);
    else
        v.SetDriver(nullptr);
}

}  // namespace test_drivers
