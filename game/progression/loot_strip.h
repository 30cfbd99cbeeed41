#pragma once
// The prize strip of a loot box: every block kind once in random order, with money,
// capacity and extra-box items mixed in after random blocks, and the item the strip stops on.
#include <cstdint>
#include <string>
#include <vector>

namespace game {

enum class LootKind { Block, Money, Capacity, Box };

struct LootItem {
    LootKind kind = LootKind::Block;
    int blockIndex = -1;   // position of the block in the list given to Build, for block items
    std::string nameSave;  // the key the prize credits
    int32_t value = 0;
};

namespace loot_strip {

constexpr int32_t kMoneyUnit = 250;  // money prizes are 250, 500, 750 or 1000
constexpr int kUnreachableEdge = 5;  // items at either end the strip never stops on

// The strip for these block names, drawn from the engine's seeded random numbers.
std::vector<LootItem> Build(const std::vector<std::string>& blockNames);
// Uniform over [5, count - 5); always an index of the strip (0 for an empty one).
int StopIndex(int count);
// Scroll value of each item: i / (count - 1).
std::vector<float> ScrollPositions(int count);
// "x" + value, the caption of an item.
std::string Caption(const LootItem& item);

}  // namespace loot_strip

}  // namespace game
