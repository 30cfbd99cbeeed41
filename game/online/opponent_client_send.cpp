/*
 * Builds the game's outgoing packets in a shared frame: Start writes the packet identifier and the
 * client id, the operation adds its fields, and Finish puts the length in front, sends and
 * disposes. The fields carry no names or tags, so their order is the format.
 */
#include "game/online/opponent_client_send.h"

#include "game/online/opponent_client.h"
#include "game/online/opponent_packet.h"
#include "game/online/opponent_protocol.h"

namespace game::opponents {

namespace {
Packet Start(Client& client, ClientPackets id) {
    Packet packet(static_cast<int32_t>(id));
    packet.WriteInt(client.myId());
    return packet;
}
}  // namespace

// The length has to come last because it counts what is already in the buffer. For SendGetVehicle
// that is 4 + 4 + 4 = 12, and 16 bytes go to SendData.
void ClientSend::Finish(Client& client, Packet& packet) {
    packet.WriteLength();
    client.SendData(packet);
    packet.Dispose();
}

void ClientSend::Authorization(Client& client, const std::string& userName, const std::string& uid,
                               int32_t playerMoney, const std::string& applicationId) {
    Packet packet = Start(client, ClientPackets::authorization);
    packet.WriteString(userName);
    packet.WriteString(uid);
    // The application identifier is written before the money, the reverse of the parameter order.
    packet.WriteString(applicationId);
    packet.WriteInt(playerMoney);
    Finish(client, packet);
}

void ClientSend::SendVehicle(Client& client, const std::string& uid, const std::string& vehicleData,
                             int32_t strength, const std::string& applicationId) {
    Packet packet = Start(client, ClientPackets::sendVehicle);
    packet.WriteString(uid);
    packet.WriteString(vehicleData);
    packet.WriteInt(strength);
    packet.WriteString(applicationId);
    Finish(client, packet);
}

void ClientSend::SendGetVehicle(Client& client, int32_t strength) {
    Packet packet = Start(client, ClientPackets::getPvpVehicle);
    packet.WriteInt(strength);
    Finish(client, packet);
}

void ClientSend::Message(Client& client, const std::string& message) {
    Packet packet = Start(client, ClientPackets::message);
    packet.WriteString(message);
    Finish(client, packet);
}

}  // namespace game::opponents
