/*
 * Converts parameter names to text and back through one table indexed by the enumerator's value.
 */
#include "game/core/name_parameter.h"

#include <array>

namespace game {

namespace {
// Keep the NameParameter order: fire_rate is 5 and stands at index 5.
constexpr std::array<std::string_view, kNameParameterCount> kNames = {
    "strength", "power", "energy", "recovery", "damage", "fire_rate", "consumption", "max_mass"};
}  // namespace

std::string_view NameParameterName(NameParameter name) {
    auto i = static_cast<size_t>(name);
    return i < kNames.size() ? kNames[i] : std::string_view("?");
}

// The match is exact and case-sensitive; an unknown name gives nothing, and so does "?".
std::optional<NameParameter> ParseNameParameter(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<NameParameter>(i);
    return std::nullopt;
}

}  // namespace game
