#pragma once
// What weapons read and report through the online vehicle component: whether this client
// drives the vehicle, the target its owner aims at, and the shots it fires. The online
// vehicle component implements it; tests use a recording one.
#include <string>

namespace engine {
class GameObject;
}

namespace game {

class SyncVehicleFire {
public:
    virtual ~SyncVehicleFire() = default;
    // This client's own vehicle (the others are remote copies).
    virtual bool IsLocalPlayer() const = 0;
    // Object name of the vehicle the owner's weapons aim at, as synchronised; empty for none.
    virtual std::string TargetName() const = 0;
    // The networked vehicle of that object name, or null while it is not (yet) registered.
    virtual engine::GameObject* FindVehicle(const std::string& name) const = 0;
    // A shot of one kind: 1 for the kind that fired, 0 for the others.
    virtual void SendFireGun(int Mashine, int Rocket, int Grenade) = 0;

    // The component on that object that implements it, or null.
    static SyncVehicleFire* On(const engine::GameObject& object);
};

}  // namespace game
