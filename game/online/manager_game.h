#pragma once
// The online vehicles by object name ("Vehicle " + identity number), for the whole run: turrets
// find their target here, the chat lists the players and tells of arrivals and departures.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace game {

class SyncVehicleStrength;

class ManagerGame {
public:
    // Where the arrival and departure lines go (the battle's chat, while there is one):
    // name, message, serverInfo.
    using LinePoster = std::function<void(const std::string&, const std::string&, bool)>;
    static inline LinePoster postLine;

    static void RegisterVehicle(const std::string& netId, SyncVehicleStrength* vehicleStrength);
    static void UnRegisterVehicle(const std::string& vehicleId, const std::string& namePlayer);
    // Null for a name not registered (or whose vehicle is gone).
    static SyncVehicleStrength* GetVehicleStrength(const std::string& vehicleId);
    static int GetCurPlayers();
    // The player names in the order the vehicles came.
    static std::vector<std::string> GetNamePlayers();
    static void Clear();

private:
    static std::vector<std::pair<std::string, engine::Weak<SyncVehicleStrength>>>& Vehicles();
};

}  // namespace game
