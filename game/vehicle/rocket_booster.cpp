/*
 * Pushes the vehicle along the block's up axis on each physics step while the booster control is
 * on and energy remains, and switches flame and sound to match. Update first has to bind the block
 * to the vehicle at its root; until then FixedUpdate does nothing. A block without hit points
 * neither binds nor pushes.
 */
#include "game/vehicle/rocket_booster.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "game/core/connection_point.h"
#include "game/vehicle/vehicle_controller.h"
#include "game/vehicle/vehicle_hud.h"

using namespace engine;

namespace game {

void RocketBooster::Start() {
    if (!connectionPoint) connectionPoint = GetComponent<ConnectionPoint>();
    if (!myAudio) myAudio = GetComponent<AudioSource>();
    uIelement = VehicleHud::Find();
}

bool RocketBooster::Standing() const {
    return connectionPoint && connectionPoint->GetBlockHP() > 0;
}

bool RocketBooster::flameOn() const {
    return boostTrail && boostTrail->activeSelf();
}

void RocketBooster::Update() {
    // Tried every frame until the root carries a VehicleController, then skipped while that link
    // holds.
    if (!Standing() || !uIelement || vehicleRoot) return;
    GameObject* root = transform()->root()->gameObject();
    if (auto* vehicle = root->GetComponent<VehicleController>()) {
        vehicleRoot = vehicle;
        rigVehicle = root->GetComponent<Rigidbody>();
    }
}

void RocketBooster::FixedUpdate() {
    VehicleController* vehicle = vehicleRoot.get();
    Rigidbody* body = rigVehicle.get();
    if (!vehicle || !body || !Standing()) return;
    if (vehicle->controls().booster && !vehicle->stats().outOfEnergy()) {
        vehicle->stats().SetEnergy(static_cast<float>(vehicle->stats().energy()) -
                                   Time::fixedDeltaTime * static_cast<float>(consumption));
        // The whole powerBoost is given on each step, not scaled by its length, so a shorter
        // physics step means more thrust. Pushing at the block's own position lets an off-centre
        // booster also turn the vehicle.
        body->AddForceAtPosition(transform()->up() * static_cast<float>(powerBoost), transform()->position(),
                                 ForceMode::Impulse);
        if (!flameOn()) {
            if (myAudio) myAudio->Play();
            if (boostTrail) boostTrail->SetActive(true);
        }
    } else if (flameOn()) {
        if (myAudio) myAudio->Stop();
        // No null test is needed, since flameOn is true only with a boostTrail.
        boostTrail->SetActive(false);
    }
}

void RocketBooster::Inspect(Inspector& out) const {
    out.Field("powerBoost", powerBoost);
    out.Field("consumption", consumption);
    out.Field("flame", flameOn());
}

}  // namespace game
