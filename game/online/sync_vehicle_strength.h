#pragma once
// The online vehicle's strength and the damage dealt to its blocks: the owner reports the
// strength after assembly; the server relays every accepted hit to every client, where the
// hit block takes it; every client keeps the cabin at the synchronised strength.
#include <cstdint>
#include <map>

#include "engine/net/network_behaviour.h"

namespace game {

class ConnectionPoint;
class SyncVehicle;
class VehicleController;

class SyncVehicleStrength : public engine::NetworkBehaviour {
public:
    enum CommandNumber : uint8_t { kCmdSendCurStrength };
    static constexpr int32_t kMaxStrength = 1000;

    SyncVehicleStrength();

    engine::SyncVar<int32_t> syncCurStrength{this};
    engine::SyncVar<int32_t> syncStrengthStart{this};
    int32_t tempStrength = 0;

    // Owner: after assembly.
    void SendCurStrength(int32_t curStrength) { SendCommand(kCmdSendCurStrength, curStrength); }
    // Server: the hit reaches every client.
    void RpcDamageBlockClient(int32_t serialNumberBlock, int32_t damage) {
        SendRpc(kRpcDamageBlockClient, serialNumberBlock, damage);
    }
    // Client: the first existing block of that serial number takes the damage. Damage for a
    // block not built yet is held until it stands, so every client ends at the same strength.
    void DamageBlock(int32_t serialNumberBlock, int32_t damage);
    // Hands held damage to the blocks that stand now; forgets what no block will take.
    void ApplyHeldDamage();
    size_t heldDamageCount() const { return held_.size(); }

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "SyncVehicleStrength"; }

protected:
    void Start() override;
    void Update() override;

private:
    enum RpcNumber : uint8_t { kRpcDamageBlockClient };
    ConnectionPoint* FindBlock(int32_t serial) const;
    bool MayStillBuild(int32_t serial) const;
    // The cabin takes the reported strength before any damage lands on it.
    void FollowReportedStrength();
    std::map<int32_t, int32_t> held_;  // serial number -> damage waiting for its block
    SyncVehicle* syncVehicle_ = nullptr;
    VehicleController* vehicleControll_ = nullptr;
};

}  // namespace game
