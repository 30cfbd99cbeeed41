/*
 * Draws the contents of a strip and where it stops. Build shuffles the blocks and, while laying
 * them out, inserts the other prizes after positions drawn ahead; StopIndex and ScrollPositions
 * need only the resulting item count, so they come after it.
 */
#include "game/progression/loot_strip.h"

#include <algorithm>

#include "engine/core/random.h"
#include "game/core/pref_keys.h"

namespace game {

namespace loot_strip {

namespace {

constexpr int kFirstMoneyAfterMost = 6;  // the first money item follows one of blocks 1..5
constexpr int kMoneyGapMost = 5;         // each next one 1..4 blocks after the previous
constexpr int kMoneyUnitsMost = 5;       // 1..4 units
constexpr int kExtraBoxesMost = 3;       // 1 or 2 boxes

int Draw(int low, int highExclusive) {
    return engine::Random::Range(low, highExclusive);
}

}  // namespace

std::vector<LootItem> Build(const std::vector<std::string>& blockNames) {
    const int n = static_cast<int>(blockNames.size());
    std::vector<int> order(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
    // A Fisher-Yates shuffle; the upper bound i + 1 lets an entry stay in place, which keeps all
    // orders possible.
    for (int i = n - 1; i > 0; --i)
        std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(Draw(0, i + 1))]);

    int money = Draw(1, kFirstMoneyAfterMost);
    int capacity = Draw(1, n);
    int box = Draw(1, n);
    std::vector<LootItem> strip;
    for (int k = 0; k < n; ++k) {
        const int block = order[static_cast<size_t>(k)];
        strip.push_back({LootKind::Block, block, blockNames[static_cast<size_t>(block)], 1});
        // The strip begins with two blocks whenever there are that many.
        if (k == 0) continue;
        if (k == money) {
            strip.push_back({LootKind::Money, -1, keys::plmSelf, kMoneyUnit * Draw(1, kMoneyUnitsMost)});
            // After block 3 the next money item follows one of blocks 4 to 7.
            money = Draw(money + 1, money + kMoneyGapMost);
        }
        if (k == capacity) {
            strip.push_back({LootKind::Capacity, -1, keys::spaceBlockSelf, 1});
            // Drawn from all the blocks still to come: with 20 blocks, 5 is followed by 6 to 19.
            capacity = Draw(capacity + 1, n);
        }
        if (k == box) {
            strip.push_back({LootKind::Box, -1, keys::lb, Draw(1, kExtraBoxesMost)});
            box = Draw(box + 1, n);
        }
    }
    return strip;
}

// With 30 items the draw gives 5 to 24.
int StopIndex(int count) {
    if (count <= 0) return 0;
    // A strip too short for both edges still stops on one of its own items.
    return std::clamp(Draw(kUnreachableEdge, count - kUnreachableEdge), 0, count - 1);
}

std::vector<float> ScrollPositions(int count) {
    // A single item keeps 0, since count - 1 would be a zero divisor.
    std::vector<float> out(static_cast<size_t>(std::max(count, 0)), 0.0f);
    for (int i = 0; i < count && count > 1; ++i)
        out[static_cast<size_t>(i)] = static_cast<float>(i) / static_cast<float>(count - 1);
    return out;
}

std::string Caption(const LootItem& item) {
    return "×" + std::to_string(item.value);
}

}  // namespace loot_strip

}  // namespace game
