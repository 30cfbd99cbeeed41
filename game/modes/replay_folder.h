#pragma once
// The recorded battles in "<data folder>/replays/": one file each, "replay-YYYYMMDD-HHMMSS-NNN.json"
// by the UTC time of recording, so names sort oldest first; only the newest kKeep stay.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/core/read_result.h"
#include "game/modes/replay_file.h"

namespace game::replay_folder {

inline constexpr size_t kKeep = 20;
inline constexpr const char* kFolderName = "replays";
inline constexpr const char* kPrefix = "replay-";
inline constexpr const char* kSuffix = ".json";

std::filesystem::path Folder();
// Replay files, newest first.
std::vector<std::filesystem::path> List();
// Writes the replay whole (or not at all) under a new name, then removes the oldest beyond
// kKeep. The path written, or nothing (with one log line).
std::optional<std::filesystem::path> Save(const ReplayData& replay);
// Reads and checks a replay file; the reason when it cannot be played.
ReadResult<ReplayData> Load(const std::filesystem::path& path);

}  // namespace game::replay_folder
