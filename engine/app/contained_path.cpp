/*
 * Resolves the file and each folder to real absolute paths before comparing them, so ".." and
 * links are judged by where they lead.
 */
#include "engine/app/contained_path.h"

#include <system_error>

namespace engine {
namespace {
// Compares whole path elements, not characters, so "/a/bc/f" is not within "/a/b".
bool Within(const std::filesystem::path& file, const std::filesystem::path& folder) {
    auto f = file.begin();
    for (auto d = folder.begin(); d != folder.end(); ++d, ++f) {
        if (d->empty()) continue;  // the trailing separator of "/a/b/"
        if (f == file.end() || *f != *d) return false;
    }
    return f != file.end();  // something below the folder, not the folder itself
}
}  // namespace

std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& file,
                                                   const std::vector<std::filesystem::path>& folders) {
    std::error_code ec;
    if (file.empty()) return std::nullopt;
    // weakly_canonical accepts a path whose last parts don't exist yet, as with a file still to be
    // written.
    const std::filesystem::path resolved =
        std::filesystem::weakly_canonical(std::filesystem::absolute(file, ec), ec);
    if (ec || resolved.filename().empty()) return std::nullopt;
    if (std::filesystem::is_directory(resolved, ec)) return std::nullopt;
    for (const std::filesystem::path& folder : folders) {
        std::error_code folderError;
        // A folder that can't be resolved is skipped, and the others still count.
        const std::filesystem::path root = std::filesystem::canonical(folder, folderError);
        if (!folderError && Within(resolved, root)) return resolved;
    }
    return std::nullopt;
}

}  // namespace engine
