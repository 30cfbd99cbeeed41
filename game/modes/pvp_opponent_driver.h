#pragma once
// The opponent of the asynchronous mode: a vehicle uploaded by another player, built from the
// received vehicle string and driven by the computer. Its vehicle waits for the string before
// it assembles, and it is done for once its last weapon is gone.
#include <string>

#include "game/modes/computer_driver.h"

namespace game {

class PvpOpponentDriver : public ComputerDriver {
public:
    using ComputerDriver::ComputerDriver;
    DriverKind kind() const override { return DriverKind::PvpOpponent; }

    std::string userName;  // the uploading player's name as shown
};

}  // namespace game
