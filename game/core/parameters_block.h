#pragma once
// One entry of a block's parameter list; the first entry of a list is its strength.
#include "game/core/name_parameter.h"

namespace game {

struct ParametersBlock {
    NameParameter parameterName = NameParameter::strength;
    float valueParameter = 0.0f;
};

}  // namespace game
