#include "game/online/sync_vehicle_strength.h"

#include "engine/core/game_object.h"
#include "game/core/connection_point.h"
#include "game/online/sync_vehicle.h"
#include "game/online/sync_vehicle_server.h"
#include "game/vehicle/block_damage.h"
#include "game/vehicle/vehicle_controller.h"

using namespace engine;

namespace game {

SyncVehicleStrength::SyncVehicleStrength() {
    RegisterCommand("CmdSendCurStrength", net::Channel::Reliable, [this](NetReader& r, uint32_t sender) {
        const int32_t value = r.I32();
        if (r.failed()) return;
        if (SyncVehicleServer* s = SyncVehicleServer::Current())
            s->CurStrength(*this, sender, value);
        else
            RejectCommand(sender, "no server rules");
    });
    RegisterRpc("RpcDamageBlockClient", [this](NetReader& r) {
        const int32_t serial = r.I32(), damage = r.I32();
        if (!r.failed()) DamageBlock(serial, damage);
    });
}

void SyncVehicleStrength::Start() {
    syncVehicle_ = GetComponent<SyncVehicle>();
    vehicleControll_ = GetComponent<VehicleController>();
}

void SyncVehicleStrength::DamageBlock(int32_t serialNumberBlock, int32_t damage) {
    if (!isClient()) return;
    // The owner's blocks are its vehicle root's; a remote copy's are the ones it built.
    if (!vehicleControll_) return;
    for (const auto& entry : vehicleControll_->blocks().blocks()) {
        GameObject* obj = entry.get();
        ConnectionPoint* block =
            obj && !obj->IsPendingDestroy() ? obj->GetComponent<ConnectionPoint>() : nullptr;
        if (block && block->serialNumber == serialNumberBlock) {
            DamageBlockClient(*block, damage);
            return;
        }
    }
}

void SyncVehicleStrength::Update() {
    if (isServer() || !isClient()) return;
    ConnectionPoint* cabin = syncVehicle_ ? syncVehicle_->ePoint : nullptr;
    if (!cabin || syncCurStrength.get() == tempStrength) return;
    tempStrength = syncCurStrength.get();
    SetBlockHP(*cabin, tempStrength);
}

void SyncVehicleStrength::Inspect(Inspector& out) const {
    NetworkBehaviour::Inspect(out);
    out.Field("syncCurStrength", syncCurStrength.get());
    out.Field("syncStrengthStart", syncStrengthStart.get());
}

}  // namespace game
