#pragma once
// JSON whose numbers are 32-bit floats: written in the shortest form that reads back to the
// same float (0.12, not 0.11999999731779099), read straight into floats.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace game {

using FloatJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                       std::uint64_t, float>;

// The text FloatJson writes for one float; non-finite values have no JSON form and give "".
std::string JsonFloatText(float value);

}  // namespace game
