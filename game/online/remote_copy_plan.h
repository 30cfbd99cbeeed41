#pragma once
// What a remote copy builds: the uploaded vehicle string read with bounds, and for every
// record the strength it starts with, taken from the strength string the server holds (the
// current strengths for a late joiner). A record whose strength is missing, unreadable, 0 or
// less is skipped, but the records after it keep serial number = record index + 1.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace game {

struct RemoteCopyPlan {
    struct Block {
        size_t record = 0;  // index in the vehicle string
        int32_t serial = 0;
        std::string name;
        int32_t strength = 0;
        engine::Vector3 position{0};
        engine::Quaternion rotation{1, 0, 0, 0};
    };
    // One step per record, skipped ones included (building waits after each).
    size_t records = 0;
    std::vector<Block> blocks;
    // The vehicle string could not be read; nothing is built.
    std::string refusal;

    static RemoteCopyPlan Make(std::string_view vehicleString, std::string_view strengths);
    // The strength entries of a strength string, in order; an unreadable entry is nothing.
    static std::vector<int32_t> ReadStrengths(std::string_view strengths);
    // The plan's block of that serial number, or null (never built or skipped).
    const Block* Find(int32_t serial) const;
};

}  // namespace game
