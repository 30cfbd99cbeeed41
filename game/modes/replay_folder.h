#pragma once
// The recorded battles in "<data folder>/replays/": one file each, "replay-YYYYMMDD-HHMMSS-NNN.json"
// by the UTC time of writing. Age is the recording time inside the file (a name can lie, and a
// clock can go back): only the newest kKeep by it stay, and the file just written always does.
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
// Replay files, newest first by their recording time, then by name; a file whose time cannot
// be read counts as the oldest.
std::vector<std::filesystem::path> List();
// The recording time of a replay file ("YYYY-MM-DD HH:MM:SS"), found by one pass over its
// text in small blocks, without reading it as a replay; empty when it has none.
std::string RecordedAtOf(const std::filesystem::path& path);
// Writes the replay whole (or not at all) under a new name, then removes the oldest beyond
// kKeep. The path written, or nothing (with one log line).
std::optional<std::filesystem::path> Save(const ReplayData& replay);
// Reads and checks a replay file; the reason when it cannot be played.
ReadResult<ReplayData> Load(const std::filesystem::path& path);

}  // namespace game::replay_folder
