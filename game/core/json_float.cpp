#include "game/core/json_float.h"

#include <cmath>

std::string JsonFloatText(float value) {
    if (!std::isfinite(value)) return {};
    return FloatJson(value).dump();
}
