/*
 * Writes a single float as JSON text through FloatJson.
 */
#include "game/core/json_float.h"

#include <cmath>

namespace game {

std::string JsonFloatText(float value) {
    // dump() would write null for NaN or infinity.
    if (!std::isfinite(value)) return {};
    return FloatJson(value).dump();
}

}  // namespace game
