#pragma once
// What the game server does with the commands of an online vehicle. The server program
// implements it (checking each command against what the sender may do) and hands it to
// Use(); the vehicle components only read the arguments, with bounds, and pass them on.
#include <cstdint>
#include <string>

#include "engine/math/math.h"

namespace game {

class SyncVehicle;
class SyncVehicleStrength;

class SyncVehicleServer {
public:
    virtual ~SyncVehicleServer() = default;
    static SyncVehicleServer* Current();
    static void Use(SyncVehicleServer* server);

    virtual void BlocksStrength(SyncVehicle& v, uint32_t sender, const std::string& newValue) = 0;
    virtual void VehicleToServer(SyncVehicle& v, uint32_t sender, const std::string& stringArr) = 0;
    virtual void NamePlayer(SyncVehicle& v, uint32_t sender, const std::string& newName) = 0;
    virtual void Position(SyncVehicle& v, uint32_t sender, engine::Vector3 pos, float speed) = 0;
    virtual void Rotation(SyncVehicle& v, uint32_t sender, engine::Quaternion rot) = 0;
    virtual void DestBlock(SyncVehicle& v, uint32_t sender, const std::string& PlayerID, int32_t serial) = 0;
    virtual void VehicleShot(SyncVehicle& v, uint32_t sender, const std::string& PlayerID, int32_t serial,
                             int32_t damage) = 0;
    virtual void ChangeTarget(SyncVehicle& v, uint32_t sender, const std::string& nameTarget) = 0;
    virtual void FireGun(SyncVehicle& v, uint32_t sender, int32_t aFM, int32_t aFR, int32_t aFG) = 0;
    virtual void SendMessage(SyncVehicle& v, uint32_t sender, const std::string& namePlayer,
                             const std::string& messagePlayer) = 0;
    virtual void CurStrength(SyncVehicleStrength& s, uint32_t sender, int32_t curStrength) = 0;
};

}  // namespace game
