/*
 * Runs the scripted side of an online session and gathers what it observed. Read turns flags into
 * Options, and the constructor registers the bot as a world system. AfterUpdate then installs the
 * timed driver once, collects chat and walks the network objects, sending the local player's
 * vehicle to Act and the others to Watch. Those two fill own_ and copies_, which AddToReport later
 * writes out as JSON beside the chat lines.
 */
#include "game/main/online_bot.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/net/network_identity.h"
#include "engine/net/network_manager.h"
#include "engine/physics/rigidbody.h"
#include "game/core/connection_point.h"
#include "game/online/chat_game.h"
#include "game/online/remote_copy.h"
#include "game/online/sync_vehicle.h"
#include "game/vehicle/vehicle_controller.h"
#include "game/vehicle/vehicle_controls.h"

using namespace engine;

namespace game {

namespace {
constexpr float kBotSteering = 1.0f;
constexpr float kParkSpeed = 0.3f;     // units per second
constexpr double kParkAfter = 0.5;     // seconds of braking at least
constexpr size_t kMaxChatShown = 200;  // lines kept for the report

// Full throttle for a while, then the brakes (throttle against the roll); once it hardly
// moves it is parked: its body is held where it stopped, so it stands for good (wheels on a
// flat ground still creep a few centimetres a second).
class TimedDriver : public VehicleDriver {
public:
    explicit TimedDriver(double seconds) : seconds_(seconds) {}
    DriverKind kind() const override { return DriverKind::Player; }
    void Drive(VehicleController& vehicle, VehicleControls& controls) override {
        // A negative start_ means no Drive call has come yet, so the seconds count from the first
        // call and not from construction.
        if (start_ < 0) start_ = Time::time;
        const bool driving = Time::time - start_ < seconds_;
        controls.booster = false;
        controls.steering = driving ? kBotSteering : 0.0f;
        controls.throttle = driving ? 1.0f : 0.0f;
        Rigidbody* body = vehicle.GetComponent<Rigidbody>();
        // The throttle is already 0 here once driving has ended, so a parked (kinematic) body gets
        // no more input.
        if (driving || !body || body->isKinematic()) return;
        // Signed speed along the vehicle's nose. Rolling forward at 0.4 gives a throttle of -0.4,
        // and rolling back at 3 gives the full +1, so the braking softens as the vehicle slows.
        const float rolling = glm::dot(body->velocity(), vehicle.transform()->forward());
        // Both conditions must hold. With 10 seconds of driving the body is not held before 10.5,
        // even if it happens to be slow when the brakes come on.
        if (math::Magnitude(body->velocity()) < kParkSpeed && Time::time - start_ > seconds_ + kParkAfter)
            body->SetIsKinematic(true);
        else
            controls.throttle = std::clamp(-rolling, -1.0f, 1.0f);
    }

private:
    double seconds_;
    double start_ = -1;
};

// Reads a whole number or fraction of seconds; trailing characters as in "12s" refuse the text.
// The range test is written as a negation so that NaN, which from_chars can parse, fails it too.
std::optional<double> Seconds(std::string_view text) {
    double v = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (error != std::errc() || end != text.data() + text.size() || !(v >= 0 && v <= 3600))
        return std::nullopt;
    return v;
}

// Splits from the right, so a player name may itself hold colons: "a:b:7:20" is player "a:b",
// serial 7, damage 20. An empty player name is refused.
std::optional<OnlineBot::Shot> ReadShot(std::string_view text) {
    const size_t a = text.rfind(':');
    // With a at 0, a - 1 would wrap round to npos and search the whole text again, hence the
    // separate test.
    const size_t b = a == std::string_view::npos || a == 0 ? std::string_view::npos : text.rfind(':', a - 1);
    if (b == std::string_view::npos || b == 0) return std::nullopt;
    OnlineBot::Shot shot;
    shot.player = std::string(text.substr(0, b));
    const std::string_view serial = text.substr(b + 1, a - b - 1), damage = text.substr(a + 1);
    if (std::from_chars(serial.data(), serial.data() + serial.size(), shot.serial).ec != std::errc() ||
        std::from_chars(damage.data(), damage.data() + damage.size(), shot.damage).ec != std::errc())
        return std::nullopt;
    return shot;
}

// Strength of every block still on the vehicle, by serial number.
nlohmann::json Strengths(const VehicleController& vc) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& entry : vc.blocks().blocks()) {
        GameObject* obj = entry.get();
        ConnectionPoint* cp =
            obj && !obj->IsPendingDestroy() ? obj->GetComponent<ConnectionPoint>() : nullptr;
        // Blocks with no strength left or without a parent transform are left out, so a missing
        // serial in the report means the block is gone.
        if (!cp || cp->GetBlockHP() <= 0 || !obj->transform().parent()) continue;
        out[std::to_string(cp->serialNumber)] = cp->GetBlockHP();
    }
    return out;
}
}  // namespace

// Flags with names not listed here are passed over without a refusal. A refused time leaves the
// default in place, and a later flag of the same name overrides an earlier one, except that shots
// add up.
OnlineBot::Options OnlineBot::Read(const std::vector<std::string>& extra, std::vector<std::string>& refused) {
    Options o;
    for (const std::string& flag : extra) {
        // Only the first '=' separates, so "chat=a=b" sends "a=b".
        const size_t eq = flag.find('=');
        const std::string name = flag.substr(0, eq), value = flag.substr(eq + 1);
        if (name == "drive-seconds") {
            o.driveSeconds = Seconds(value);
            if (!o.driveSeconds) refused.push_back("--drive-seconds needs seconds, 0 to 3600");
        } else if (name == "act-at") {
            if (auto s = Seconds(value))
                o.actAt = *s;
            else
                refused.push_back("--act-at needs seconds, 0 to 3600");
        } else if (name == "shoot-at" || name == "shoot-for") {
            const std::optional<double> s = Seconds(value);
            if (!s)
                refused.push_back("--" + name + " needs seconds, 0 to 3600");
            else if (name == "shoot-at")
                o.shootAt = *s;
            else
                o.shootFor = *s;
        } else if (name == "chat") {
            o.chat = value;
        } else if (name == "shoot") {
            if (auto shot = ReadShot(value))
                o.shots.push_back(*shot);
            else
                refused.push_back("--shoot needs PLAYER:SERIAL:DAMAGE");
        }
    }
    return o;
}

OnlineBot::OnlineBot(World& world, Options options) : world_(world), options_(std::move(options)) {
    // The world is handed a plain pointer to this bot, so the destructor has to take it back, and
    // the world must outlive the bot.
    world_.AddSystem(this);
}

OnlineBot::~OnlineBot() {
    world_.RemoveSystem(this);
}

void OnlineBot::AfterUpdate() {
    if (!hooked_ && options_.driveSeconds) {
        // After the scene's own choice of driver, the bot's timed one takes the wheel.
        hooked_ = true;
        // The handler set before is kept and called first; hooked_ stops later updates from
        // wrapping the handler around itself again. The seconds are captured by value, so the
        // handler does not reach into the bot.
        auto scene = SyncVehicle::onOwnerStart;
        const double seconds = *options_.driveSeconds;
        SyncVehicle::onOwnerStart = [scene, seconds](VehicleController& vc) {
            if (scene) scene(vc);
            vc.SetDriver(std::make_unique<TimedDriver>(seconds));
            vc.SetStandIn(nullptr);
            vc.SetHoldFire(true);
        };
    }
    // Chat is read before the manager is looked up, so lines are still collected when no manager
    // is current.
    ReadChat();
    NetworkManager* net = NetworkManager::Current();
    if (!net) return;
    for (NetworkIdentity* id : net->Objects())
        if (auto* v = id->GetComponent<SyncVehicle>()) {
            if (id->isLocalPlayer())
                Act(*v);
            else
                Watch(*v);
        }
    // Records outlive their vehicles: a player who left stays in the report with present false.
    for (auto& [name, copy] : copies_) copy.present = SyncVehicle::Find(name) != nullptr;
}

void OnlineBot::Act(SyncVehicle& own) {
    if (auto* vc = own.GetComponent<VehicleController>()) {
        // The highest count seen is kept, so blocks lost in battle do not lower it, while the
        // strengths below show the present state.
        ownBlocks_ = std::max(ownBlocks_, static_cast<int>(vc->blocks().count()) - 1);
        own_ = {{"name", own.gameObject()->name()},
                {"playerName", own.syncPlayerName.get()},
                {"blocks", ownBlocks_},
                {"strengths", Strengths(*vc)}};
    }
    Shoot(own);
    // The player name may still be empty at act-at; the action then waits for a later update.
    // acted_ limits it to one time.
    if (acted_ || Time::time < options_.actAt || own.syncPlayerName.get().empty()) return;
    acted_ = true;
    if (!options_.chat.empty()) own.SendMessagePlayer(options_.chat);
}

// Reports the listed hits once, or on each update while the shoot-for window is open.
void OnlineBot::Shoot(SyncVehicle& own) {
    const double at = options_.shootAt.value_or(options_.actAt);
    if (options_.shots.empty() || Time::time < at || own.syncPlayerName.get().empty()) return;
    // shot_ lets the first round through even if the name arrived after the window had closed.
    // With a start of 3 and shootFor 0, the update at 3.01 shoots and the one at 3.03 returns
    // here.
    if (shot_ && Time::time > at + options_.shootFor) return;
    shot_ = true;
    NetworkManager* net = NetworkManager::Current();
    for (const Shot& shot : options_.shots) {
        SyncVehicle* target = nullptr;
        // Targets are looked up afresh each round, so players may join or leave between rounds. If
        // several vehicles carry the name, the last one in the list is hit.
        for (NetworkIdentity* id : net ? net->Objects() : std::vector<NetworkIdentity*>{})
            if (auto* v = id->GetComponent<SyncVehicle>(); v && v->syncPlayerName.get() == shot.player)
                target = v;
        if (!target) {
            Log::Warning("--shoot: no player " + shot.player);
            continue;
        }
        // As a hit on a networked block reports it: through the shooter's own vehicle.
        own.BlockShot(target->gameObject()->name(), shot.serial, shot.damage);
    }
}

void OnlineBot::ReadChat() {
    const ChatGame* chat = ChatGame::Current();
    if (!chat) return;
    const ChatLog& log = chat->log();
    if (log.linesAdded() < chatLinesRead_) chatLinesRead_ = 0;  // another battle's chat
    const auto& overlay = log.overlay();
    // The overlay may hold fewer lines than were added. With 10 read, 13 added and 5 in the
    // overlay, the last 3 are taken; with 20 added, only the 5 still there can be.
    const size_t fresh = std::min(log.linesAdded() - chatLinesRead_, overlay.size());
    for (size_t i = overlay.size() - fresh; i < overlay.size() && chatShown_.size() < kMaxChatShown; ++i)
        chatShown_.push_back(overlay[i]);
    // The count moves on even when chatShown_ is full, so lines past the limit are dropped and not
    // taken up later.
    chatLinesRead_ = log.linesAdded();
}

void OnlineBot::Watch(SyncVehicle& v) {
    RemoteCopy* remote = v.remoteCopy();
    auto* vc = v.GetComponent<VehicleController>();
    // A copy gets no record until it is built, which keeps half-made vehicles out of the counts.
    if (!remote || !vc || !remote->built()) return;
    Copy& copy = copies_[v.gameObject()->name()];
    copy.playerName = v.syncPlayerName.get();
    copy.blocks = std::max(copy.blocks, remote->blockCount() - 1);
    copy.showShots = remote->showShots();
    // Once set this stays set, whatever the copy shows later.
    copy.fellApart = copy.fellApart || remote->destroyed();
    const Vector3 report = v.SyncPosCar.get();
    // A new record has a zero report, so a vehicle whose first report is also zero would never
    // look changed; the reportSince test starts its clock anyway.
    if (report != copy.report || copy.reportSince == 0) {
        copy.report = report;
        copy.reportSince = Time::time;
    }
    copy.placementError = math::Distance(v.transform()->position(), report);
    copy.strengths = Strengths(*vc);
}

void OnlineBot::AddToReport(nlohmann::json& j) const {
    nlohmann::json list = nlohmann::json::array();
    float worst = 0;
    for (const auto& [name, copy] : copies_) {
        const double still = Time::time - copy.reportSince;
        list.push_back({{"name", name},
                        {"playerName", copy.playerName},
                        {"blocks", copy.blocks},
                        {"showShots", copy.showShots},
                        {"present", copy.present},
                        {"fellApart", copy.fellApart},
                        {"placementError", copy.placementError},
                        {"stillSeconds", still},
                        {"strengths", copy.strengths}});
        // Only copies that are present and whose report has stood unchanged for kStillSeconds
        // count. An error of 2.0 after 0.4 seconds is listed but not counted, while 0.1 after 1.5
        // seconds is.
        if (copy.present && still >= kStillSeconds) worst = std::max(worst, copy.placementError);
    }
    j["remoteVehicles"] = copies_.size();
    j["remoteCopies"] = list;
    j["remotePlacementError"] = worst;
    j["chatLines"] = SyncVehicle::chatLinesReceived();
    j["chatShown"] = chatShown_;
    // own_ is null until Act has seen a vehicle; the report gets an empty object in its place.
    j["ownVehicle"] = own_.is_null() ? nlohmann::json::object() : own_;
}

}  // namespace game
