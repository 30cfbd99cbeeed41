#pragma once
// The "pvp" scene's controller: checks that the opponent service can be reached, asks for an
// opponent once the player's vehicle is built, shows the service's status lines one at a time,
// brings the received vehicle in under computer control and, without a connection, goes back
// to the garage.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"

namespace engine {
class TcpClient;
}

namespace game {
class VehicleController;
}

namespace game::opponents {

class PvpMode : public engine::Component {
public:
    static PvpMode* Current() { return current_; }  // the scene's pvp mode, or null
    static constexpr float kFirstCheckDelay = 1;    // seconds after the scene starts
    static constexpr float kCheckRetryDelay = 5;    // seconds between failed checks
    static constexpr float kCheckSettle = 1;        // seconds between a good check and the request
    static constexpr float kConnectionTimeout = 5;  // seconds from the request to a greeting
    static constexpr float kGarageDelay = 3;        // seconds the failure line stays before the garage
    static constexpr float kControlsDelay = 3;      // seconds from the opponent's arrival to the controls
    static constexpr float kLineWhileMoreWait = 1;  // seconds a status line shows when others wait
    static constexpr float kLastLine = 2;           // seconds the last status line shows
    static constexpr const char* kGuestName = "Guest";
    static constexpr const char* kUnreadableName = "userRus";

    PvpMode();
    ~PvpMode() override;

    // Scene content, set by the scene builder.
    engine::Weak<VehicleController> vehicleControllAI;
    engine::Weak<VehicleController> vehicleControllPlayer;
    engine::Weak<engine::GameObject> PanelPvpInfo;
    engine::Weak<engine::ui::Text> textPvpInfo;
    engine::Weak<engine::GameObject> PanelButtonControl;
    engine::Weak<engine::GameObject> buttonAutoBattle;
    bool showTouchControls = false;  // PanelButtonControl comes back only where the HUD shows it
    // The player's language for a key of the text table.
    std::function<std::string(const std::string& key)> texts;
    // A replay brings in the recorded opponent at its recorded frame; no service is asked.
    bool replaying = false;

    void MsgStatus(const std::string& msg);
    // The opponent arrives with this frame's update of the scene, where a replay brings it in too.
    void SetVehicle(int strength, const std::string& vehicleData, const std::string& nameUser);
    void AutoBatleOn();
    std::string Text(const std::string& key) const;

    bool gameStart() const { return gameStart_; }
    bool inetConnected() const { return inetConnected_; }
    bool opponentArrived() const { return opponentArrived_; }
    const std::deque<std::string>& msgList() const { return msgList_; }

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "PvpMode"; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline PvpMode* current_ = nullptr;
    engine::Routine CheckConnectivity(float delay);
    engine::Routine ConnectionTimeout();
    engine::Routine ShowControlsLater();
    void ShowStatusLines();
    void BringInOpponent(int strength, const std::string& vehicleData, const std::string& nameUser);

    struct Opponent {
        int strength = 0;
        std::string vehicleData, nameUser;
    };
    std::optional<Opponent> pending_;

    std::deque<std::string> msgList_;
    float timerShowMsg_ = 0;
    bool gameStart_ = false;
    bool inetConnected_ = false;
    bool opponentArrived_ = false;
    std::unique_ptr<engine::TcpClient> probe_;
};

}  // namespace game::opponents
