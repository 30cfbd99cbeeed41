#pragma once
// What the vehicle root needs of its online components. The online vehicle component
// implements it; a root that carries one is a networked vehicle.
#include <cstdint>
#include <string>

namespace engine {
class GameObject;
}

namespace game {

class NetworkedVehicle {
public:
    virtual ~NetworkedVehicle() = default;
    // Shares the vehicle's strength with the other clients.
    virtual void SendCurStrength(int32_t strength) = 0;
    // Tells the other clients which vehicle (object name) the weapons aim at; empty for none.
    virtual void SendTarget(const std::string& name) = 0;

    // The online component on that object, or null.
    static NetworkedVehicle* On(const engine::GameObject& object);
};

}  // namespace game
