/*
 * Converts block types to catalogue names and back through one table, where a name's index is the
 * enumerator's value.
 */
#include "game/core/block_type.h"

#include <array>

namespace game {

namespace {
// The order must follow BlockType: Batary is 4, so its name stands at index 4.
constexpr std::array<std::string_view, kBlockTypeCount> kNames = {"Block",  "Wheel",  "Weapon", "Utilities",
                                                                  "Batary", "Cabina", "Radar"};
}  // namespace

std::string_view BlockTypeName(BlockType type) {
    // A negative value turns into a huge size_t, so one comparison catches both ends.
    auto i = static_cast<size_t>(type);
    return i < kNames.size() ? kNames[i] : std::string_view("?");
}

std::optional<BlockType> ParseBlockType(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<BlockType>(i);
    return std::nullopt;
}

}  // namespace game
