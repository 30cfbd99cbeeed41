/*
 * Gathers the run's network counters, the vehicle update figures, the hit bound and one record per
 * known vehicle into a JSON object. The text goes to a temporary file beside the target, which is
 * then renamed over it, so a failed write leaves an earlier report in place. Failures are logged
 * and returned as false.
 */
#include "servers/game_server/server_report.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace game {

bool WriteServerReport(const std::string& path, const engine::NetStats& stats, const VehicleCommandRules& rules,
                       const VehicleUpdateMeter& meter, double wallSeconds, double cpuSeconds) {
    // Made an array explicitly, so a run without vehicles reports [] and not null.
    nlohmann::json vehicles = nlohmann::json::array();
    for (const auto& v : rules.Vehicles())
        vehicles.push_back({{"name", v.name},
                            {"playerName", v.playerName},
                            {"blocks", v.blocks},
                            {"strength", v.strength},
                            {"present", v.present}});
    // nlohmann::json sorts object keys, so the file's order differs from the one here.
    const nlohmann::json j = {{"playersSeen", stats.playersSeen},
                              {"commandsRejected", stats.commandsRejected},
                              {"clientsDisconnected", stats.clientsDisconnected},
                              {"bytesSent", stats.bytesSent},
                              {"bytesReceived", stats.bytesReceived},
                              {"updatesSent", stats.updatesSent},
                              // Change messages of the vehicles beside a naive 60 Hz placement snapshot.
                              {"vehicleUpdates",
                               {{"bytes", stats.changeBytesSent},
                                {"naiveBytes", meter.naiveBytes()},
                                {"streamSeconds", meter.streamSeconds()}}},
                              {"hitDamageBound", rules.hitBound().damage},
                              {"hitDamageBoundWeapon", rules.hitBound().weapon},
                              {"wallSeconds", wallSeconds},
                              {"cpuSeconds", cpuSeconds},
                              {"vehicles", vehicles}};
    // Appends to the name itself: "out.json" becomes "out.json.tmp" in the same directory, which
    // keeps the rename within one file system.
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        // The inner block closes the file before it is renamed.
        std::ofstream out(temp, std::ios::trunc);
        out << j.dump(2) << '\n';
        // A failed open ends here too, since writing to a failed stream does nothing.
        if (!out) {
            engine::Log::Error("report " + path + ": cannot be written");
            return false;
        }
    }
    std::error_code ec;
    // The error_code form reports failure without throwing.
    std::filesystem::rename(temp, path, ec);
    if (ec) engine::Log::Error("report " + path + ": " + ec.message());
    return !ec;
}

}  // namespace game
