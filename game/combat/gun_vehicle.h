#pragma once
// A weapon block's values as the catalogue gives them. Aiming and firing live elsewhere;
// this component only carries what the block asset sets.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class GunVehicle : public engine::Component {
public:
    float fireRate = 1.0f;  // shots per second
    float damage = 0.0f;
    int powerConsumption = 1;  // energy per shot
    float scatter = 0.0f;
    float lengthRay = 0.0f;  // reach of a close-combat weapon
    bool Machine = false;
    bool Sniper = false;
    bool Rocket = false;
    bool Grenade = false;
    bool CloseCombat = false;
    engine::Transform* GunRotate = nullptr;
    engine::Transform* GunTrunk = nullptr;
    engine::Transform* pointSpawnBullets = nullptr;
    std::vector<engine::ParticleSystem*> flashParticles;
    std::string sndFire;                          // clip name
    std::string projectile;                       // effect path, empty for none
    engine::Weak<engine::GameObject> tempTarget;  // the vehicle root the vehicle's target choice gave

    // Floating damage number at a world position; projectiles call it for their hits too.
    void PopUpText(int damageTemp, engine::Vector3 pos);

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "GunVehicle"; }
};

}  // namespace game
