#pragma once
// The game server's side of every online vehicle command: each is checked against what its
// sender may do before it changes anything. A broken rule is refused through the network
// host (counted, logged once per kind and sender, a persistent offender disconnected).
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/online/sync_vehicle_server.h"
#include "servers/game_server/hit_damage_bound.h"

namespace game {

class VehicleCommandRules : public SyncVehicleServer {
public:
    static constexpr size_t kMaxNameChars = 24;
    static constexpr size_t kMaxChatChars = 200;
    static constexpr float kMaxCoordinate = 100000.0f;  // units
    static constexpr float kMaxSpeed = 1000.0f;         // speed figure
    // Shots per shooter: a burst of this many (a blast sends one per block in its radius, over
    // several vehicles), refilled at kShotsPerSecond.
    static constexpr double kShotBurst = 250;
    static constexpr double kShotsPerSecond = 100;

    VehicleCommandRules();

    // What the server knows of one player's vehicle; kept after the player left, for the report.
    struct VehicleRecord {
        std::string name;
        std::string playerName;
        int blocks = -1;  // entries of the uploaded vehicle string; -1 before the upload
        int32_t strength = 0;
        bool present = true;
    };
    std::vector<VehicleRecord> Vehicles() const;
    const HitDamageBound& hitBound() const { return bound_; }

    void BlocksStrength(SyncVehicle& v, uint32_t sender, const std::string& newValue) override;
    void VehicleToServer(SyncVehicle& v, uint32_t sender, const std::string& stringArr) override;
    void NamePlayer(SyncVehicle& v, uint32_t sender, const std::string& newName) override;
    void Position(SyncVehicle& v, uint32_t sender, engine::Vector3 pos, float speed) override;
    void Rotation(SyncVehicle& v, uint32_t sender, engine::Quaternion rot) override;
    void DestBlock(SyncVehicle& v, uint32_t sender, const std::string& PlayerID, int32_t serial) override;
    void VehicleShot(SyncVehicle& v, uint32_t sender, const std::string& PlayerID, int32_t serial,
                     int32_t damage) override;
    void ChangeTarget(SyncVehicle& v, uint32_t sender, const std::string& nameTarget) override;
    void FireGun(SyncVehicle& v, uint32_t sender, int32_t aFM, int32_t aFR, int32_t aFG) override;
    void SendMessage(SyncVehicle& v, uint32_t sender, const std::string& namePlayer,
                     const std::string& messagePlayer) override;
    void CurStrength(SyncVehicleStrength& s, uint32_t sender, int32_t curStrength) override;

    // Characters of a UTF-8 text, or nothing when it is not UTF-8 or holds a control character.
    static std::optional<size_t> PrintableChars(const std::string& text);

private:
    enum class Upload { None, Strengths, Vehicle, Name };
    struct State {
        Upload upload = Upload::None;
        std::string pendingStrengths;
        std::vector<int32_t> remaining;  // by serial number; 0 is the cabin
        bool strengthStartSet = false;
        double shotTokens = kShotBurst;
        std::chrono::steady_clock::time_point refilled = std::chrono::steady_clock::now();
        VehicleRecord record;
    };
    State& Of(SyncVehicle& v);
    State* Of(uint32_t netId);
    void Refuse(uint32_t sender, const std::string& reason);
    bool TakeShot(State& shooter);
    // The strengths a player joining now starts the vehicle's copy from.
    void ShowNewcomers(SyncVehicle& v, const State& s);

    HitDamageBound bound_;
    std::map<uint32_t, State> states_;
};

}  // namespace game
