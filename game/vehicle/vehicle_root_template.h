#pragma once
// The vehicle root every scene places: the controller, a body kept kinematic until the
// vehicle is assembled, the motor sound, the cabin as first child and first block, the
// centre-of-mass marker and the mesh combiner. The first three children are not blocks.
#include "engine/core/game_object.h"

namespace game {

class VehicleRootTemplate {
public:
    static constexpr const char* kPath = "Vehicles/VehicleRoot";
    static constexpr float kDrag = 0.2f;
    static constexpr float kAngularDrag = 3.0f;

    // Registers kPath (idempotent).
    static void Register();
    // A fresh root under parent (not yet started: set VehicleAI, nameAI... before the
    // first frame).
    static engine::GameObject* Build(engine::Transform* parent = nullptr);
};

}  // namespace game
