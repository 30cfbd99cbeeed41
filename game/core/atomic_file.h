#pragma once
// Whole-file writes that never leave half a file: the text goes to a temporary file beside
// the target, is flushed to disk, then renamed over it. On failure the old file stays.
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
};
