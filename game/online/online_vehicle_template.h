#pragma once
// The networked object the game server makes for every player: a vehicle root with its
// controller switched off (the owner switches it on), the identity and the two online
// components. Blocks find their online vehicle through the links registered here.
namespace game {

class OnlineVehicleTemplate {
public:
    static constexpr const char* kPath = "Online/Vehicle";
    // Registers kPath and the block links (idempotent).
    static void Register();
};

}  // namespace game
