/*
 * Unpacks the service's packets, one function per packet kind, and passes the values to the
 * client's listener or to the log. Fields are read in the order they were written, and an
 * unreadable packet is logged and changes nothing.
 */
#include "game/online/opponent_client_handle.h"

#include "engine/core/log.h"
#include "game/online/opponent_client.h"
#include "game/online/opponent_packet.h"

namespace game::opponents {

namespace {
void LogUnreadable(const Packet& packet) {
    engine::Log::Warning("opponent service: " + packet.error());
}
}  // namespace

void ClientHandle::Authorization(Client& client, Packet& packet) {
    auto msg = packet.ReadString();
    // The id is read only if the text was, so packet.error() tells of the first failure.
    auto id = msg ? packet.ReadInt() : std::nullopt;
    if (!id) return LogUnreadable(packet);
    // Stored before the listener is told, so a packet it sends in reply already carries the id.
    client.SetMyId(*id);
    client.listener().ConnectionConfirmation(*msg);
}

void ClientHandle::VehicleStatus(Client& client, Packet& packet) {
    auto msg = packet.ReadString();
    if (!msg) return LogUnreadable(packet);
    client.listener().ConnectionConfirmation(*msg);
}

void ClientHandle::SetPvpVehicle(Client& client, Packet& packet) {
    auto strength = packet.ReadInt();
    auto vehicle = strength ? packet.ReadString() : std::nullopt;
    auto name = vehicle ? packet.ReadString() : std::nullopt;
    // Checking the name is enough: it is read only when both earlier fields were.
    if (!name) return LogUnreadable(packet);
    client.listener().SetPvpVehicle(*strength, *vehicle, *name);
}

void ClientHandle::Message(Client&, Packet& packet) {
    // The number is not used but must be read to reach the text behind it.
    auto unused = packet.ReadInt();
    auto text = unused ? packet.ReadString() : std::nullopt;
    if (!text) return LogUnreadable(packet);
    engine::Log::Info("Message from server: " + *text);
}

}  // namespace game::opponents
