#pragma once
// What the vehicle root needs of its online components. The online vehicle component
// implements it; a root that carries one is a networked vehicle.
#include <cstdint>

namespace engine {
class GameObject;
}

namespace game {

class NetworkedVehicle {
public:
    virtual ~NetworkedVehicle() = default;
    // Shares the vehicle's strength with the other clients.
    virtual void SendCurStrength(int32_t strength) = 0;

    // The online component on that object, or null.
    static NetworkedVehicle* On(const engine::GameObject& object);
};

}  // namespace game
