#pragma once
// The block kinds the game knows: one file per kind under "Blocks/" in the assets. Names
// are checked before any file is touched: a vehicle file or a packet can carry any text
// as a block name, and only a plain catalogue name may become part of a path.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/block_definition.h"
#include "game/core/read_result.h"

namespace game {

class BlockCatalog {
public:
    static constexpr size_t kMaxNameLength = 64;

    // Letters, digits and "_", at most kMaxNameLength long.
    static bool IsPlainName(std::string_view name);
    // Every catalogue file's name, sorted.
    static std::vector<std::string> Names();
    // The parsed and checked definition (cached); refused names and files give the reason.
    static ReadResult<std::shared_ptr<const BlockDefinition>> Find(std::string_view name);
    static bool Has(std::string_view name) { return Find(name).ok(); }
    // Drops the cache (tests, or after the assets folder changed).
    static void ClearCache();
};

}  // namespace game
