#pragma once
// One handler per packet the opponent service sends; the read position stands just after the
// identifier. A packet that does not read as expected is logged and goes no further.
namespace game::opponents {

class Client;
class Packet;

class ClientHandle {
public:
    static void Authorization(Client& client, Packet& packet);
    static void VehicleStatus(Client& client, Packet& packet);
    static void SetPvpVehicle(Client& client, Packet& packet);
    static void Message(Client& client, Packet& packet);
};

}  // namespace game::opponents
