/*
 * Carries an online vehicle's state between its owner, the server and the other clients. The owner
 * uploads its vehicle in Start and then sends commands; each command handler decodes its arguments
 * and passes them to the current SyncVehicleServer. Clients receive synchronised variables and
 * RPCs, and another player's vehicle is shown by a RemoteCopy made in Start and updated each
 * frame. Commands and RPCs go by number, so the registration order must match the enums in the
 * header.
 */
#include "game/online/sync_vehicle.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/net/network_identity.h"
#include "engine/net/network_manager.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/player_prefs.h"
#include "game/core/pref_keys.h"
#include "game/core/save_load_data.h"
#include "game/core/vehicle_string.h"
#include "game/online/manager_game.h"
#include "game/online/remote_copy.h"
#include "game/online/sync_vehicle_server.h"
#include "game/online/sync_vehicle_strength.h"
#include "game/online/vehicle_upload_strings.h"
#include "game/vehicle/vehicle_controller.h"

using namespace engine;

namespace game {

namespace {
constexpr float kMotorStartPitch = 0.3f;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kSameRotationDot = 0.999999f;
constexpr float kCombineDelay = 0.5f;  // seconds: blocks breaking off meanwhile merge once
constexpr size_t kMaxIdBytes = 64;
}  // namespace

// Each string limit equals the one its command handler reads with, so a value the reader accepts
// also fits its variable; change them together.
SyncVehicle::SyncVehicle() {
    syncAllBlocks.SetMaxBytes(VehicleString::kMaxTextBytes);
    syncBlocksStrength.SetMaxBytes(kMaxStrengthsBytes);
    syncNameTarget.SetMaxBytes(kMaxIdBytes);
    syncPlayerName.SetMaxBytes(kMaxNameBytes);
    RegisterCommands();
    RegisterRpc("RpcClientFire", [this](NetReader& r) {
        const int32_t aFM = r.I32(), aFR = r.I32(), aFG = r.I32();
        if (r.failed() || isLocalPlayer()) return;
        // The show shots of a remote copy; the owner's own turrets already fired.
        if (remote_) remote_->Fire(aFM, aFR, aFG);
        if (onClientFire) onClientFire(*this, aFM, aFR, aFG);
    });
    RegisterRpc("RpcSend", [](NetReader& r) {
        const std::string name = r.String(kMaxNameBytes), message = r.String(kMaxMessageBytes);
        if (r.failed()) return;
        ++chatLinesReceived_;
        if (onChat) onChat(name, message);
    });
}

// Defined here, where RemoteCopy is complete; the header only declares it, and unique_ptr cannot
// delete an incomplete type.
SyncVehicle::~SyncVehicle() = default;

// Handlers are registered in the order of CommandNumber, and each reads its arguments in the order
// the matching SendCommand writes them. Failure is tested once after the last read, so a message
// that does not decode is dropped before the rules see it.
void SyncVehicle::RegisterCommands() {
    using engine::net::Channel;
    // Every handler reads its arguments with bounds and hands them to the server's rules.
    auto server = [this](uint32_t sender) -> SyncVehicleServer* {
        // Looked up at each command, not at registration, so rules set later with Use() also apply
        // to vehicles that already exist.
        SyncVehicleServer* s = SyncVehicleServer::Current();
        if (!s) RejectCommand(sender, "no server rules");
        return s;
    };
    RegisterCommand("CmdSendBlocksStrength", Channel::Reliable, [=, this](NetReader& r, uint32_t sender) {
        std::string v = r.String(kMaxStrengthsBytes);
        if (!r.failed())
            if (auto* s = server(sender)) s->BlocksStrength(*this, sender, v);
    });
    RegisterCommand("CmdSendVehicleToServer", Channel::Reliable, [=, this](NetReader& r, uint32_t sender) {
        std::string v = r.String(VehicleString::kMaxTextBytes);
        if (!r.failed())
            if (auto* s = server(sender)) s->VehicleToServer(*this, sender, v);
    });
    RegisterCommand("CmdSendNamePlayer", Channel::Reliable, [=, this](NetReader& r, uint32_t sender) {
        std::string v = r.String(kMaxNameBytes);
        if (!r.failed())
            if (auto* s = server(sender)) s->NamePlayer(*this, sender, v);
    });
    // Placement is reported again as the vehicle moves, so a lost message is followed by a newer
    // one.
    RegisterCommand("CmdProvidePositionToServer", Channel::Unreliable,
                    [=, this](NetReader& r, uint32_t sender) {
                        Vector3 pos;
                        r.Read(pos);
                        const float speedArg = r.F32();
                        if (!r.failed())
                            if (auto* s = server(sender)) s->Position(*this, sender, pos, speedArg);
                    });
    RegisterCommand("CmdProvideRotationToServer", Channel::Unreliable,
                    [=, this](NetReader& r, uint32_t sender) {
                        Quaternion rot;
                        r.Read(rot);
                        if (!r.failed())
                            if (auto* s = server(sender)) s->Rotation(*this, sender, rot);
                    });
    RegisterCommand("CmdDestBlock", Channel::Reliable, [=, this](NetReader& r, uint32_t sender) {
        std::string id = r.String(kMaxIdBytes);
        const int32_t serial = r.I32();
        if (!r.failed())
            if (auto* s = server(sender)) s->DestBlock(*this, sender, id, serial);
    });
    RegisterCommand("CmdVehicleShot", Channel::Reliable, [=, this](NetReader& r, uint32_t sender) {
        std::string id = r.String(kMaxIdBytes);
        // Separate initialisers run left to right; as arguments of one call the two reads could
        // run in either order and swap serial and damage.
        const int32_t serial = r.I32(), damage = r.I32();
        if (!r.failed())
            if (auto* s = server(sender)) s->VehicleShot(*this, sender, id, serial, damage);
    });
    RegisterCommand("CmdChangeTarget", Channel::Reliable, [=, this](NetReader& r, uint32_t sender) {
        std::string target = r.String(kMaxIdBytes);
        if (!r.failed())
            if (auto* s = server(sender)) s->ChangeTarget(*this, sender, target);
    });
    RegisterCommand("CmdFireGun", Channel::Reliable, [=, this](NetReader& r, uint32_t sender) {
        const int32_t aFM = r.I32(), aFR = r.I32(), aFG = r.I32();
        if (!r.failed())
            if (auto* s = server(sender)) s->FireGun(*this, sender, aFM, aFR, aFG);
    });
    RegisterCommand("CmdSendMessage", Channel::Reliable, [=, this](NetReader& r, uint32_t sender) {
        std::string name = r.String(kMaxNameBytes), message = r.String(kMaxMessageBytes);
        if (!r.failed())
            if (auto* s = server(sender)) s->SendMessage(*this, sender, name, message);
    });
}

void SyncVehicle::ChangeHook() {
    // Work on received values happens in the frame's update, which reads the variables.
    if (!isClient()) Log::Warning("SyncVehicle: a change hook without an active client");
}

void SyncVehicle::OnStartNetwork() {
    gameObject()->SetName(ObjectName(netId()));
}

// Registration uses the object name, so OnStartNetwork must have run first. Then the method splits
// by role: a server stops after dropping its body, the owner goes on to StartOwner, and another
// player's vehicle gets a RemoteCopy.
void SyncVehicle::Start() {
    ManagerGame::RegisterVehicle(gameObject()->name(), GetComponent<SyncVehicleStrength>());
    vehicleControll_ = GetComponent<VehicleController>();
    if (auto* motor = GetComponent<AudioSource>()) motor->SetPitch(kMotorStartPitch);
    if (isServer()) {
        if (auto* body = GetComponent<Rigidbody>()) Destroy(body);
        return;
    }
    if (!isClient() || !vehicleControll_) return;
    // Entry 0 is the template's cabin on every instance.
    ePoint = vehicleControll_->blocks().BlockAt(0);
    if (isLocalPlayer()) {
        StartOwner();
        return;
    }
    vehicleControll_->blocks().SetCabin(ePoint);
    // Made only on this path, so remoteCopy() is null on the owner, on a server and before Start;
    // callers must allow for that.
    remote_ = std::make_unique<RemoteCopy>(*this, *vehicleControll_);
}

void SyncVehicle::OnDisable() {
    ManagerGame::UnRegisterVehicle(gameObject()->name(), syncPlayerName.get());
}

void SyncVehicle::StartOwner() {
    if (!vehicleControll_) return;
    if (onOwnerStart) onOwnerStart(*vehicleControll_);
    vehicleControll_->SetEnabled(true);
    SaveLoadData* files = SaveLoadData::Current();
    std::optional<SaveArrVehicle> record = files ? files->LoadData() : std::nullopt;
    if (!record) {
        Log::Warning("SyncVehicle: no vehicle file in the current slot; nothing uploaded");
        return;
    }
    saveArr = std::move(*record);
    const VehicleUploadStrings strings = VehicleUploadStrings::FromFileRecord(saveArr);
    SendCommand(kCmdSendBlocksStrength, strings.strengths);
    SendCommand(kCmdSendVehicleToServer, strings.vehicle);
    SendCommand(kCmdSendNamePlayer, PlayerPrefs::GetString(keys::playerName));
}

void SyncVehicle::Update() {
    if (remote_) remote_->Update();
    if (!isLocalPlayer() || !isClient()) return;
    // Reports before refreshing speed, so a position carries the speed read in the previous frame.
    ReportPlacement();
    if (vehicleControll_) speed = vehicleControll_->driving().speed();
}

// Compares with the last reported placement, not the last frame's, so slow movement adds up: at
// 0.04 units a frame in a straight line, the third frame reaches 0.12 and is sent. Position and
// rotation have separate thresholds, so either may go alone.
void SyncVehicle::ReportPlacement() {
    const Vector3 position = transform()->position();
    const Quaternion rotation = transform()->rotation();
    if (glm::length(position - lastPos) > thresholdPos) {
        lastPos = position;
        speed = RoundSpeed(speed);
        SendCommand(kCmdProvidePositionToServer, lastPos, speed);
    }
    // lastRot starts as all zeros, whose dot product with any rotation is 0; that reads as 180
    // degrees, so the first rotation is sent at once.
    if (TurnDegrees(rotation, lastRot) > thresholdRot) {
        lastRot = rotation;
        SendCommand(kCmdProvideRotationToServer, rotation);
    }
}

float SyncVehicle::RoundSpeed(float value) {
    return static_cast<float>(std::nearbyint(static_cast<double>(value) * 10.0) / 10.0);
}

// The angle is twice the arc cosine of the dot product. The absolute value is needed because q and
// -q are the same rotation, and the cap at 1 keeps a rounding excess from making acos return NaN.
float SyncVehicle::TurnDegrees(Quaternion a, Quaternion b) {
    const float d = std::min(std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w), 1.0f);
    // 0.999999 corresponds to about 0.16 degrees and smaller turns count as 0, so at the default
    // thresholdRot of 0.1 this cut-off decides the smallest turn reported.
    if (d > kSameRotationDot) return 0;
    return 2.0f * std::acos(d) * kDegreesPerRadian;
}

void SyncVehicle::BlockShot(const std::string& PlayerID, int32_t serialNumberBlock, int32_t _damage) {
    SendCommand(kCmdVehicleShot, PlayerID, serialNumberBlock, _damage);
}

void SyncVehicle::DestBlock(int32_t serialNumberBlock) {
    SendCommand(kCmdDestBlock, gameObject()->name(), serialNumberBlock);
}

// Calls made while the flag is set join the pending merge: breaks at 0, 0.2 and 0.4 seconds give
// one merge at about 0.5.
void SyncVehicle::CombineBlock() {
    if (combineBlock) return;
    combineBlock = true;
    StartCoroutine(CombineLater());
}

Routine SyncVehicle::CombineLater() {
    co_await WaitForSeconds(kCombineDelay);
    if (vehicleControll_) vehicleControll_->RequestMeshMerge();
    combineBlock = false;
}

// Compared with the synchronised value, which this method does not write, so a changed target is
// sent again on each call until that value follows.
void SyncVehicle::SendTarget(const std::string& nameTarget) {
    if (nameTarget == syncNameTarget.get()) return;
    SendCommand(kCmdChangeTarget, nameTarget);
}

void SyncVehicle::SendFireGun(int Mashine, int Rocket, int Grenade) {
    // A call the gate holds back sends nothing at all, rocket and grenade values included.
    if (!fireGate_.Pass(Mashine != 0, Time::time)) return;
    timerSendFire = static_cast<float>(fireGate_.until());
    SendCommand(kCmdFireGun, static_cast<int32_t>(Mashine), static_cast<int32_t>(Rocket),
                static_cast<int32_t>(Grenade));
}

void SyncVehicle::SendCurStrength(int32_t strength) {
    if (auto* s = GetComponent<SyncVehicleStrength>()) s->SendCurStrength(strength);
}

void SyncVehicle::SendMessagePlayer(const std::string& messagePlayer) {
    SendCommand(kCmdSendMessage, syncPlayerName.get(), messagePlayer);
}

// Accepts just the form ObjectName writes: "Vehicle 42" is read as 4, then 42, while "Vehicle 042"
// also gives 42 but fails the comparison. An identity being destroyed counts as not found.
SyncVehicle* SyncVehicle::Find(const std::string& name) {
    const std::string prefix = kNamePrefix;
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return nullptr;
    uint32_t id = 0;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        const char c = name[i];
        // Tested before the multiplication, so the largest result is 100,000,000 * 10 + 9 =
        // 1,000,000,009, which fits 32 bits.
        if (c < '0' || c > '9' || id > 100'000'000u) return nullptr;
        id = id * 10 + static_cast<uint32_t>(c - '0');
    }
    if (ObjectName(id) != name) return nullptr;  // no leading zeros
    NetworkManager* manager = NetworkManager::Current();
    NetworkIdentity* identity = manager ? manager->Find(id) : nullptr;
    return identity && !identity->IsPendingDestroy() ? identity->GetComponent<SyncVehicle>() : nullptr;
}

GameObject* SyncVehicle::FindVehicle(const std::string& name) const {
    SyncVehicle* v = Find(name);
    return v ? v->gameObject() : nullptr;
}

void SyncVehicle::Inspect(Inspector& out) const {
    NetworkBehaviour::Inspect(out);
    out.Field("syncPlayerName", syncPlayerName.get());
    out.Field("syncNameTarget", syncNameTarget.get());
    out.Field("SyncPosCar", SyncPosCar.get());
    out.Field("SyncSpeedCar", SyncSpeedCar.get());
    out.Field("blocksUploaded", !syncAllBlocks.get().empty());
}

}  // namespace game
