/*
 * Owns the client connection and the bot for one online run. The constructor starts both or leaves
 * manager_ null with the reason in error_; the run then polls KeepGoing and finally calls
 * AddToReport.
 */
#include "game/main/online_session.h"

#include "engine/core/log.h"
#include "engine/net/network_manager.h"
#include "game/main/online_bot.h"
#include "game/online/online_vehicle_template.h"

using namespace engine;

namespace game {

OnlineSession::OnlineSession(World& world, const AppOptions& options) {
    std::optional<HostPort> target = SplitHostPort(options.connect);
    if (!target) {
        error_ = "not HOST:PORT: " + options.connect;
        return;
    }
    OnlineVehicleTemplate::Register();
    manager_ = std::make_unique<NetworkManager>(world);
    // The template and both versions are set before StartClient, so they are in place when
    // connecting begins.
    manager_->playerTemplate = OnlineVehicleTemplate::kPath;
    manager_->gameVersion = BB_VERSION;
    if (options.netProtocol) manager_->protocolVersion = *options.netProtocol;
    if (!manager_->StartClient(target->host, target->port, error_)) {
        Log::Error("connect " + options.connect + ": " + error_);
        // A null manager_ is what started() and KeepGoing() test; error_ survives to be reported
        // as the refusal.
        manager_.reset();
        return;
    }
    Log::Info("connecting to " + options.connect);
    std::vector<std::string> refused;
    OnlineBot::Options bot = OnlineBot::Read(options.extra, refused);
    // Refused bot flags are logged, but the run goes on without them.
    for (const std::string& r : refused) Log::Error(r);
    bot_ = std::make_unique<OnlineBot>(world, std::move(bot));
}

// Defined here because the header only forward-declares the two owned types, and unique_ptr needs
// them complete to delete them. bot_ is destroyed before manager_.
OnlineSession::~OnlineSession() = default;

bool OnlineSession::KeepGoing() const {
    return manager_ && !manager_->disconnected();
}

void OnlineSession::AddToReport(nlohmann::json& j, double frames, double wallSeconds) const {
    j["connected"] = manager_ && manager_->everConnected();
    j["refusal"] = manager_ ? manager_->refusal() : error_;
    j["framesPerWallSecond"] = wallSeconds > 0 ? frames / wallSeconds : 0.0;
    if (manager_) {
        const NetStats s = manager_->stats();
        j["bytesSent"] = s.bytesSent;
        j["bytesReceived"] = s.bytesReceived;
    }
    if (bot_) bot_->AddToReport(j);
}

}  // namespace game
