#pragma once
// --report: what the server's run came to, written whole or not at all.
#include <string>

#include "engine/net/network_manager.h"
#include "servers/game_server/vehicle_command_rules.h"
#include "servers/game_server/vehicle_update_meter.h"

namespace game {

bool WriteServerReport(const std::string& path, const engine::NetStats& stats,
                       const VehicleCommandRules& rules, const VehicleUpdateMeter& meter, double wallSeconds,
                       double cpuSeconds);

}  // namespace game
