#pragma once
// Holds its body rigidly to the connected body (or the world).
#include "engine/physics/joint.h"

namespace engine {

class FixedJoint : public Joint {
public:
    std::string TypeName() const override { return "FixedJoint"; }
};

}  // namespace engine
