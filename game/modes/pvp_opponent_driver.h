#pragma once
// The opponent of the asynchronous mode: a vehicle uploaded by another player, built from the
// received vehicle string and driven by the computer. Its vehicle waits for the string before
// it assembles, and it is done for once its last weapon is gone.
#include <string>
#include <utility>

#include "game/modes/computer_driver.h"

namespace game {

class PvpOpponentDriver : public ComputerDriver {
public:
    using ComputerDriver::ComputerDriver;
    DriverKind kind() const override { return DriverKind::PvpOpponent; }

    // The uploading player's name as shown.
    const std::string& userName() const { return userName_; }
    void SetUserName(std::string name) { userName_ = std::move(name); }

private:
    std::string userName_;
};

}  // namespace game
