/*
 * Runs the player-versus-player mode from the connection check to the opponent's entry. Start
 * launches a probe that sets inetConnected_; Update then waits for a player vehicle with a
 * strength and asks ClientManager for an opponent. The answer comes back through SetVehicle into
 * pending_, and the next Update brings it in. In a replay the probe and the request are skipped
 * and the recorded opponent takes the same way through BringInOpponent. Status messages from any
 * of these steps queue in msgList_ and are shown one at a time.
 */
#include "game/online/pvp_mode.h"

#include "engine/core/inspector.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/net/tcp_client.h"
#include "game/modes/replay_session.h"
#include "game/online/opponent_client_manager.h"
#include "game/online/opponent_settings.h"
#include "game/online/pvp_opponent.h"
#include "game/vehicle/vehicle_controller.h"

using namespace engine;

namespace game::opponents {

PvpMode::PvpMode() = default;
PvpMode::~PvpMode() = default;

void PvpMode::Awake() {
    if (current_ && current_ != this) {
        Destroy(gameObject());
        return;
    }
    current_ = this;
}

void PvpMode::OnDestroy() {
    // A duplicate destroyed by Awake must not clear the pointer to the instance in use.
    if (current_ == this) current_ = nullptr;
    if (probe_) probe_->Close();
}

void PvpMode::Start() {
    if (replaying) {
        inetConnected_ = true;  // the recorded opponent comes from the replay, not the service
        return;
    }
    StartCoroutine(CheckConnectivity(kFirstCheckDelay));
}

std::string PvpMode::Text(const std::string& key) const {
    // Without a text source the key itself is shown.
    return texts ? texts(key) : key;
}

// Stands in for the probe of public sites: the service's own address answers or it does not.
Routine PvpMode::CheckConnectivity(float delay) {
    co_await WaitForSeconds(delay);
    TcpSettings settings;
    settings.connectTimeout = kCheckRetryDelay;
    probe_ = std::make_unique<TcpClient>(settings);
    // Lives in the coroutine's frame and is written by the callbacks through a reference, so the
    // probe must be polled only while this coroutine is alive.
    int result = 0;  // 1 reached, -1 failed
    probe_->onConnected = [&result] { result = 1; };
    probe_->onConnectFailed = [&result](const std::string&) { result = -1; };
    probe_->onDisconnected = [&result](const std::string&) {
        // Keeps a result already reached: a connection that opens and then drops at once still
        // counts as reachable.
        if (result == 0) result = -1;
    };
    probe_->Connect(OpponentSettings::host, OpponentSettings::port);
    while (result == 0) {
        co_await NextFrame();
        // The loop waits for a callback to set result, so without this call it would not end.
        probe_->Poll();
    }
    probe_->Close();
    if (result < 0) {
        MsgStatus(Text("text_check_internet_connection"));
        // Each failure starts a fresh attempt with a new probe, with no limit on their number, and
        // this one ends.
        StartCoroutine(CheckConnectivity(kCheckRetryDelay));
        co_return;
    }
    co_await WaitForSeconds(kCheckSettle);
    inetConnected_ = true;
}

void PvpMode::Update() {
    if (replaying) {
        if (auto recorded = ReplaySession::Get().TakeRecordedOpponent())
            BringInOpponent(recorded->strength, recorded->vehicle, recorded->name);
    } else if (pending_) {
        // Moved out and reset first, so pending_ is already empty while the opponent is being
        // brought in.
        Opponent arrived = std::move(*pending_);
        pending_.reset();
        ReplaySession::Get().NoteOpponent(arrived.strength, arrived.vehicleData, arrived.nameUser);
        BringInOpponent(arrived.strength, arrived.vehicleData, arrived.nameUser);
    }
    VehicleController* player = vehicleControllPlayer.get();
    // The cast drops fractions, so a strength of 0.4 counts as 0 and the start waits for a later
    // frame. gameStart_ makes this happen once.
    if (!gameStart_ && inetConnected_ && player && static_cast<int>(player->stats().maxStrength()) != 0) {
        gameStart_ = true;
        if (!replaying) {
            StartCoroutine(ConnectionTimeout());
            ClientManager::Ensure().GetVehicle(true, player->stats().maxStrength());
        }
    }
    ShowStatusLines();
}

void PvpMode::ShowStatusLines() {
    GameObject* panel = PanelPvpInfo.get();
    // Shows a line when the previous one's time is up. With two lines queued, the first stays for
    // kLineWhileMoreWait because one is left, and the second for kLastLine. A line is taken off
    // the queue even when there is no panel or text to show it.
    if (!msgList_.empty() && Time::time > timerShowMsg_) {
        if (panel && !panel->activeSelf()) panel->SetActive(true);
        if (ui::Text* text = textPvpInfo.get()) text->text = msgList_.front();
        msgList_.pop_front();
        // Also the moment the panel may close: the branch below hides it only after this time and
        // with nothing queued.
        timerShowMsg_ = static_cast<float>(Time::time) + (msgList_.empty() ? kLastLine : kLineWhileMoreWait);
    } else if (msgList_.empty() && panel && panel->activeSelf() && Time::time > timerShowMsg_) {
        panel->SetActive(false);
    }
}

// Wall-clock seconds: a headless run's game time races ahead of the network.
Routine PvpMode::ConnectionTimeout() {
    co_await WaitForSecondsRealtime(kConnectionTimeout);
    // Being connected is enough to stay in the mode, whether or not an opponent has come.
    if (ClientManager::Current() && ClientManager::Current()->GetIsConnected()) co_return;
    MsgStatus(Text("text_failed_to_connect_to_server"));
    co_await WaitForSeconds(kGarageDelay);
    SceneManager::LoadScene("garage");
}

void PvpMode::MsgStatus(const std::string& msg) {
    msgList_.push_back(msg);
}

// Only stores the opponent; Update brings it in on the main loop. The first one wins, whether it
// is still pending or already in, and during a replay anything from the service is dropped.
void PvpMode::SetVehicle(int strength, const std::string& vehicleData, const std::string& nameUser) {
    if (replaying) return;
    if (opponentArrived_ || pending_) {
        Log::Warning("pvp: a second opponent is ignored");
        return;
    }
    pending_ = Opponent{strength, vehicleData, nameUser};
}

void PvpMode::BringInOpponent(int strength, const std::string& vehicleData, const std::string& nameUser) {
    opponentArrived_ = true;
    // The placeholder sent for names the service cannot take is replaced by the guest name in the
    // log, the status line and the opponent's data.
    const std::string shown = nameUser == kUnreadableName ? kGuestName : nameUser;
    Log::Info("pvp: the opponent " + shown + " arrives, strength " + std::to_string(strength) + ", " +
              std::to_string(vehicleData.size()) + " bytes of vehicle");
    MsgStatus(Text("text_enemy") + ": " + shown + "\n" + Text("textParameter_Strength") + ": " +
              std::to_string(strength));
    StartCoroutine(ShowControlsLater());
    // Without a computer vehicle the opponent is still announced, but nothing enters the scene.
    if (VehicleController* ai = vehicleControllAI.get()) {
        ai->gameObject()->SetActive(true);
        PvpOpponent::SetPvpData(*ai, vehicleData, shown);
    }
}

Routine PvpMode::ShowControlsLater() {
    co_await WaitForSeconds(kControlsDelay);
    // showTouchControls governs the control panel alone; the auto-battle button appears either
    // way.
    if (GameObject* controls = PanelButtonControl.get(); controls && showTouchControls)
        controls->SetActive(true);
    if (GameObject* button = buttonAutoBattle.get()) button->SetActive(true);
}

// Hands the vehicle over only if the computer is not driving it yet, so a repeated call does no
// second handover. The button and the controls are hidden in either case.
void PvpMode::AutoBatleOn() {
    if (VehicleController* player = vehicleControllPlayer.get(); player && !player->IsComputerDriven())
        player->HandOver();
    if (GameObject* button = buttonAutoBattle.get()) button->SetActive(false);
    if (GameObject* controls = PanelButtonControl.get()) controls->SetActive(false);
}

void PvpMode::Inspect(Inspector& out) const {
    out.Field("gameStart", gameStart_);
    out.Field("inetConnected", inetConnected_);
    out.Field("timerShowMsg", timerShowMsg_);
    out.Field("msgList", static_cast<int>(msgList_.size()));
    out.Field("opponentArrived", opponentArrived_);
}

}  // namespace game::opponents
