#pragma once
// One operation per packet the game sends to the opponent service. Each writes the client
// identifier from the greeting first, then its fields, and sends at once.
#include <cstdint>
#include <string>

namespace game::opponents {

class Client;
class Packet;

class ClientSend {
public:
    static void Authorization(Client& client, const std::string& userName, const std::string& uid,
                              int32_t playerMoney, const std::string& applicationId);
    static void SendVehicle(Client& client, const std::string& uid, const std::string& vehicleData,
                            int32_t strength, const std::string& applicationId);
    // The uid is not sent: a request carries the strength alone.
    static void SendGetVehicle(Client& client, int32_t strength);
    static void Message(Client& client, const std::string& message);

private:
    static void Finish(Client& client, Packet& packet);
};

}  // namespace game::opponents
