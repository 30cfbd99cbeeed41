#pragma once
// Where a script may write: a file path resolved (symbolic links and ".." included) that lies
// inside one of the given folders.
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

// The resolved absolute path, or none when it leaves every folder or names a folder itself.
std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& file,
                                                   const std::vector<std::filesystem::path>& folders);

}  // namespace engine
