#pragma once
// Names of block parameters; the enumerator names double as keys of the localised labels.
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class NameParameter : int32_t {
    strength = 0,  // block strength at creation; summed into the vehicle's strength
    power = 1,     // garage speed figure
    energy = 2,    // weapon energy
    recovery = 3,  // energy regained per second
    damage = 4,    // garage attack figure: damage x fire rate
    fire_rate = 5,
    consumption = 6,  // shown in the parameter panel only
    max_mass = 7,     // mass the vehicle can carry
};

inline constexpr int kNameParameterCount = 8;

std::string_view NameParameterName(NameParameter name);
std::optional<NameParameter> ParseNameParameter(std::string_view name);

}  // namespace game
