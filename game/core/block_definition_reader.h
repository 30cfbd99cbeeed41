#pragma once
// Reads and checks one catalogue file. Every refusal names the file and the field, e.g.
// "Blocks/Cabina: parametersBlocks[0].parameterName: the first parameter must be strength".
// Values are range-checked against BlockLimits, so the sums of a full vehicle fit an int.
#include <string>
#include <string_view>

#include "game/core/block_definition.h"
#include "game/core/read_result.h"

class BlockDefinitionReader {
public:
    static constexpr size_t kMaxFileBytes = 1 << 20;
    // Levels of children below the root; the catalogue uses three.
    static constexpr size_t kMaxNodeDepth = 32;
    // Brackets: each level of children takes two (the list and the node), and a node's own
    // values a few more.
    static constexpr size_t kMaxJsonDepth = 2 * kMaxNodeDepth + 8;

    // assetName is the name the file was loaded by; the file's "name" must match it.
    static ReadResult<BlockDefinition> Read(const std::string& assetName, std::string_view text);
};
