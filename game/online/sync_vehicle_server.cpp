/*
 * Holds a non-owning pointer to the server's rules, null until Use() sets it.
 */
#include "game/online/sync_vehicle_server.h"

namespace game {

namespace {
SyncVehicleServer* current = nullptr;
}

SyncVehicleServer* SyncVehicleServer::Current() {
    return current;
}
void SyncVehicleServer::Use(SyncVehicleServer* server) {
    current = server;
}

}  // namespace game
