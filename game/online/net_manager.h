#pragma once
// The game's side of the real-time battle connection, for the whole run: the server list
// configures it, the garage's connect button starts the client, the library loads "netScene"
// once the server lets the player in, and the battle's exit button (or a lost connection)
// brings the player back to the garage, where one line says why the battle ended.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class NetworkManager;
class Scene;
}  // namespace engine

namespace game {

class MenuUI;
class UIelement;

class NetManager : public engine::Component {
public:
    static constexpr int kMenuSceneIndex = 0;
    static constexpr int kMapSceneIndex = 4;
    static constexpr int kServerMapSceneIndex = 1;
    static constexpr size_t kMaxReasonBytes = 120;  // of the server's own words
    // The pause menu's exit destroys the player's vehicle first; the garage follows once the
    // others have seen it fall apart.
    static constexpr float kLeaveSeconds = 1.0f;

    // The instance that saw the last scene load, or null.
    static NetManager* Current();
    // The one instance, made (kept across scenes) when there is none yet.
    static NetManager& Ensure();

    bool Server = false;
    bool LocalGame = false;
    uint16_t hostPort = 22;
    std::string AddresServer;
    bool menuScene = false;
    bool mapScene = false;
    engine::Weak<UIelement> uIelement;
    engine::Weak<MenuUI> menuUI;

    // The address and port of the server the list chose (the port as decimal text); unless
    // LocalGame. A port that is no number from 1 to 65535 leaves both as they were.
    void SetConfClient(const std::string& adress, const std::string& port);
    // Joins the configured server; a second press while joining or playing does nothing.
    // Closing the server list or going to another scene before the server answered calls
    // the join off.
    void ClientStart();
    // Back to the garage, which ends the connection.
    void DisconnectGame();
    // The pause menu's exit: back to the garage kLeaveSeconds after the player's vehicle was
    // destroyed (the vehicle sees to that), at once when it has none standing.
    void LeaveBattle();
    bool leaving() const { return leaveAt_ >= 0; }

    bool connecting() const;
    // Why the last connection ended, in the player's language; empty when the player left.
    const std::string& leaveReason() const { return leaveReason_; }
    void ClearLeaveReason() { leaveReason_.clear(); }

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "NetManager"; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded(const engine::Scene& scene);
    void BindButtons();
    void WatchConnection();
    void StopClient();
    // A join still waiting for the server's answer ends when the player turns elsewhere.
    void CancelJoin(const std::string& why);
    static std::string ReasonOf(const engine::NetworkManager& client);

    std::unique_ptr<engine::NetworkManager> client_;
    std::string leaveReason_;
    float leaveAt_ = -1;  // wall time of the way back to the garage, or -1
    int sceneListener_ = 0;
};

}  // namespace game
