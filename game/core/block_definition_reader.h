#pragma once
// Reads and checks one catalogue file. Every refusal names the file and the field, e.g.
// "Blocks/Cabina: parametersBlocks[0].parameterName: the first parameter must be strength".
#include <string>
#include <string_view>

#include "game/core/block_definition.h"
#include "game/core/read_result.h"

class BlockDefinitionReader {
public:
    // assetName is the name the file was loaded by; the file's "name" must match it.
    static ReadResult<BlockDefinition> Read(const std::string& assetName, std::string_view text);
};
