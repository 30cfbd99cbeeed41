#pragma once
// Whole-file writes that never leave half a file: the text goes to a temporary file beside
// the target (the target's name + ".tmp" + the writer's process id), is flushed to disk, then
// renamed over it. On failure the old file stays.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class AtomicFile {
public:
    // Empty when written; otherwise why not (the target is untouched).
    static std::optional<std::string> Write(const std::filesystem::path& path, std::string_view text);
    // Whole text of a file, or nothing when it cannot be read.
    static std::optional<std::string> Read(const std::filesystem::path& path, size_t maxBytes);

    // Removes the temporary files in `folder` (not below it) that writers killed mid-write
    // left behind: those whose process no longer runs. Returns how many went.
    static int RemoveStaleTemporaries(const std::filesystem::path& folder);
    // Renames a damaged file to its name + ".broken-" + the UTC time (YYYYMMDD-HHMMSS), with
    // "-2", "-3", ... when that name is taken, so the next write cannot overwrite the evidence.
    // The new path, or nothing when the file could not be moved.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path);
};
