/*
 * Adds itself to the world on construction and takes itself out on destruction, so the world must
 * outlive it. At each frame's end it encodes one full placement snapshot per vehicle, sends
 * nothing, and scales the encoded size up by rate, time and players.
 */
#include "servers/game_server/vehicle_update_meter.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/net/net_messages.h"
#include "engine/net/network_identity.h"
#include "engine/net/network_manager.h"
#include "game/online/sync_vehicle.h"

using namespace engine;

namespace game {

namespace {
// The placement's variables: SyncPosCar and SyncRotCar.
constexpr uint64_t kPlacementMask = 0x01 | 0x04;

size_t NaiveSnapshotBytes(NetworkIdentity& id, SyncVehicle& v) {
    net::ComponentMessage m;
    m.netId = id.netId();
    m.component = 0;
    NetWriter w;
    v.WriteDelta(w, kPlacementMask);
    m.payload = w.Take();
    return net::EncodeDelta(m).size();
}
}  // namespace

VehicleUpdateMeter::VehicleUpdateMeter(World& world, NetworkManager& net) : world_(world), net_(net) {
    world_.AddSystem(this);
}

VehicleUpdateMeter::~VehicleUpdateMeter() {
    world_.RemoveSystem(this);
}

void VehicleUpdateMeter::EndFrame() {
    const double seconds = Time::deltaTime;
    const int players = net_.playerCount();
    // Written as a negated comparison so that a NaN frame time is skipped too.
    if (players == 0 || !(seconds > 0)) return;
    for (NetworkIdentity* id : net_.Objects()) {
        auto* v = id->GetComponent<SyncVehicle>();
        if (!v) continue;
        streamSeconds_ += seconds * players;
        // A 30-byte snapshot, a 0.02 s frame and 3 players add 0.02 * 60 * 30 * 3 = 108 bytes.
        naiveBytes_ += seconds * kNaiveRate * static_cast<double>(NaiveSnapshotBytes(*id, *v)) * players;
    }
}

}  // namespace game
