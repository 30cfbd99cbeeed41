#pragma once
// The player's vehicle in a replay. A recording holds the player's input rather than the
// controls (the HUD's switches, the respawn button and the touch pad come from it as well), so
// the replay drives through the player's own reading of the recorded input, which the replay
// session feeds in place of the live one.
#include "game/vehicle/player_driver.h"

namespace game {

class ReplayDriver : public PlayerDriver {
public:
    DriverKind kind() const override { return DriverKind::Replay; }
};

}  // namespace game
