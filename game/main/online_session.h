#pragma once
// --connect HOST:PORT: the game joins a game server as a client. The session holds the
// network host for the run and adds what the run came to online to the report.
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/app/app_options.h"

namespace engine {
class NetworkManager;
class World;
}  // namespace engine

namespace game {

class OnlineBot;

class OnlineSession {
public:
    // Starts connecting; a session that could not even start says so and holds no host.
    OnlineSession(engine::World& world, const engine::AppOptions& options);
    ~OnlineSession();

    bool started() const { return manager_ != nullptr; }
    // The run goes on while the connection is being made or holds.
    bool KeepGoing() const;
    void AddToReport(nlohmann::json& j, double frames, double wallSeconds) const;

private:
    std::unique_ptr<engine::NetworkManager> manager_;
    std::unique_ptr<OnlineBot> bot_;
    std::string error_;
};

}  // namespace game
