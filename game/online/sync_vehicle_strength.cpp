/*
 * Applies damage to a vehicle's blocks on clients and brings the reported strength to its cabin.
 * The RPC leads to DamageBlock, which hits the block at once if it exists, holds the damage in
 * held_ if the block may still be built, and otherwise drops it. Update retries held damage each
 * frame and copies a changed synchronised strength to the cabin.
 */
#include "game/online/sync_vehicle_strength.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/core/checked_math.h"
#include "game/core/connection_point.h"
#include "game/online/remote_copy.h"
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

// Entries that are empty or pending destruction are skipped, so a block on its way out takes no
// more damage.
ConnectionPoint* SyncVehicleStrength::FindBlock(int32_t serial) const {
    // The owner's blocks are its vehicle root's; a remote copy adds the ones it builds there.
    // Hits may come in the frame the object arrives, before it started.
    const VehicleController* vehicle =
        vehicleControll_ ? vehicleControll_ : GetComponent<VehicleController>();
    if (!vehicle) return nullptr;
    for (const auto& entry : vehicle->blocks().blocks()) {
        GameObject* obj = entry.get();
        ConnectionPoint* block =
            obj && !obj->IsPendingDestroy() ? obj->GetComponent<ConnectionPoint>() : nullptr;
        if (block && block->serialNumber == serial) return block;
    }
    return nullptr;
}

// Answers yes while the outcome is unknown, so damage that arrives before the vehicle has started
// is kept. Serials of 0 and below are never waited for.
bool SyncVehicleStrength::MayStillBuild(int32_t serial) const {
    if (serial <= 0) return false;
    if (!isLocalPlayer()) {
        // A copy that has not started yet builds everything still to come.
        const SyncVehicle* sync = syncVehicle_ ? syncVehicle_ : GetComponent<SyncVehicle>();
        const RemoteCopy* copy = sync ? sync->remoteCopy() : nullptr;
        return copy ? copy->MayStillBuild(serial) : true;
    }
    // The owner: its root is still creating blocks.
    if (!vehicleControll_) return true;
    const VehicleAssembly::State state = vehicleControll_->assembly().state();
    return state == VehicleAssembly::State::Idle || state == VehicleAssembly::State::Assembling;
}

void SyncVehicleStrength::DamageBlock(int32_t serialNumberBlock, int32_t damage) {
    if (!isClient()) return;
    // For serial 0 the reported strength is set before the hit, so the next Update does not
    // overwrite the hit's effect with that same value.
    if (serialNumberBlock == 0) FollowReportedStrength();
    if (ConnectionPoint* block = FindBlock(serialNumberBlock)) {
        DamageBlockClient(*block, damage);
        return;
    }
    if (!MayStillBuild(serialNumberBlock)) return;  // no such block: ignored
    int32_t& waiting = held_[serialNumberBlock];
    // A new entry starts at 0 and negative damage adds nothing: 30, then -5, then 20 waits as 50.
    waiting = SaturatingAdd(waiting, std::max(damage, 0));
}

void SyncVehicleStrength::ApplyHeldDamage() {
    for (auto it = held_.begin(); it != held_.end();) {
        if (ConnectionPoint* block = FindBlock(it->first)) {
            DamageBlockClient(*block, it->second);
            // erase returns the next entry, so the iterator is advanced by hand only when the
            // entry stays.
            it = held_.erase(it);
        } else if (!MayStillBuild(it->first)) {
            it = held_.erase(it);
        } else {
            ++it;
        }
    }
}

void SyncVehicleStrength::FollowReportedStrength() {
    ConnectionPoint* cabin = syncVehicle_ ? syncVehicle_->ePoint : nullptr;
    // Acts only on a change, so damage dealt since the last report is not undone every frame.
    // Without a cabin tempStrength is left alone, and the value is applied once the cabin exists.
    if (!cabin || syncCurStrength.get() == tempStrength) return;
    tempStrength = syncCurStrength.get();
    SetBlockHP(*cabin, tempStrength);
}

void SyncVehicleStrength::Update() {
    if (isServer() || !isClient()) return;
    FollowReportedStrength();
    if (!held_.empty()) ApplyHeldDamage();
}

void SyncVehicleStrength::Inspect(Inspector& out) const {
    NetworkBehaviour::Inspect(out);
    out.Field("syncCurStrength", syncCurStrength.get());
    out.Field("syncStrengthStart", syncStrengthStart.get());
    out.Field("heldDamage", static_cast<int>(held_.size()));
}

}  // namespace game
