#pragma once
// A recorded battle: the state it started from, then every frame's time and the player's
// input. Its JSON form carries the build that made it and a checksum of the block catalogue,
// so a replay the current build would play differently is refused instead of shown wrong.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"
#include "game/core/read_result.h"

namespace game {

struct ReplayData {
    static constexpr int kFormat = 1;
    static constexpr size_t kMaxBytes = 16u * 1024 * 1024;
    static constexpr size_t kMaxFrames = 60u * 60 * 60;  // an hour at 60 frames a second
    static constexpr size_t kMaxTouches = 10;

    std::string build;       // the version of the build that recorded it
    std::string catalogue;   // checksum of the block catalogue it was recorded with
    std::string recordedAt;  // UTC, "YYYY-MM-DD HH:MM:SS"
    int mode = 0;            // "typeGame"
    std::string scene;
    int levelAI = 0;
    std::string vehicleString;
    std::string vehicleFile;  // the exact record: the string rounds to two decimals
    bool autoplay = false;
    std::array<uint32_t, 4> random{};
    float time = 0, fixedTime = 0, accumulator = 0;
    int screenWidth = 0, screenHeight = 0;
    bool touch = false;  // phone controls: the HUD and what drives the vehicle differ
    std::vector<float> frameTimes;
    // The input from `frame` on, until the next change: a held key costs nothing per frame.
    struct InputChange {
        uint32_t frame = 0;
        engine::InputFrame input;
    };
    std::vector<InputChange> inputs;  // by frame, the first at frame 0
    // The player-against-player opponent as the service sent it, and the frame it came in.
    struct Opponent {
        uint32_t frame = 0;
        int strength = 0;
        std::string vehicle, name;
    };
    std::optional<Opponent> opponent;

    // What the recorded battle came to, for the list and for checking a replay by hand.
    std::string outcome;
    int destroyed = 0, damage = 0;

    std::string ToJson() const;
    // Refuses (with the reason) text that is too long, nested too deep, not this format,
    // fails its checksum, holds values out of range or counts beyond its frames, names a
    // scene that is no recorded battle, or carries a vehicle that does not read or that the
    // garage would not let into battle.
    static ReadResult<ReplayData> FromJson(std::string_view text);
    // The battle scenes a replay is recorded in.
    static bool IsRecordedScene(std::string_view scene);
    // Empty when this build plays it as recorded; otherwise why not.
    std::string MismatchWithThisBuild() const;
};

// This build's identity and its block catalogue's checksum.
std::string ThisBuildVersion();
std::string CatalogueChecksum();

}  // namespace game
