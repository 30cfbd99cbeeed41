#pragma once
// A booster block: while the driver asks for nitro and energy lasts, it pushes the vehicle
// body along the block's up direction every physics step and burns weapon energy.
#include "engine/core/component.h"

namespace engine {
class AudioSource;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace game {

class ConnectionPoint;
class VehicleController;
class VehicleHud;

class RocketBooster : public engine::Component {
public:
    int powerBoost = 0;                        // impulse per physics step
    int consumption = 0;                       // energy per second
    engine::GameObject* boostTrail = nullptr;  // flame
    engine::AudioSource* myAudio = nullptr;
    engine::Weak<VehicleController> vehicleRoot;
    engine::Weak<engine::Rigidbody> rigVehicle;
    ConnectionPoint* connectionPoint = nullptr;
    VehicleHud* uIelement = nullptr;

    bool flameOn() const;

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "RocketBooster"; }

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    bool Standing() const;
};

}  // namespace game
