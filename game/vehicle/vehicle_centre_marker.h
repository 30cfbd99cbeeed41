#pragma once
// The centre-of-mass marker under a vehicle root: in the garage it glides to the centre of the
// blocks placed so far (the camera orbits it); after an assembly it is put where the blocks'
// centre is and the body's centre of mass follows it at ground level.
#include "engine/math/math.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class VehicleBlocks;

class VehicleCentreMarker {
public:
    static constexpr float kSpeed = 2.0f;  // garage: the marker glides this many units a second

    void SetMarker(engine::Transform* marker) { marker_ = marker; }
    // When the vehicle starts: the marker rests where it stands.
    void Start();
    // Garage: the resting place becomes the centre of the blocks (two or more).
    void Update(const VehicleBlocks& blocks);
    // Garage, every frame: a step of kSpeed x deltaTime toward the resting place.
    void Glide(float deltaTime);
    // Puts the marker there (world) and the body's centre of mass under it at ground level.
    void Place(engine::Vector3 world, engine::Rigidbody* body);

    engine::Vector3 target() const { return target_; }
    engine::Transform* marker() const { return marker_; }

private:
    engine::Transform* marker_ = nullptr;
    engine::Vector3 target_{0};
};

}  // namespace game
