#pragma once
// Kind of a block, also the garage palette tab that offers it.
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class BlockType : int32_t {
    Block = 0,      // frame block
    Wheel = 1,      // wheel or track
    Weapon = 2,     // turret or close-combat weapon
    Utilities = 3,  // booster and other utility blocks
    Batary = 4,     // battery
    Cabina = 5,     // the cabin: exactly one per vehicle, first in its block list
    Radar = 6,
};

struct TypeBlock {
    BlockType blockType = BlockType::Block;
};

inline constexpr int kBlockTypeCount = 7;

// Enumerator name, as the catalogue files spell it.
std::string_view BlockTypeName(BlockType type);
std::optional<BlockType> ParseBlockType(std::string_view name);

}  // namespace game
