/*
 * Empties a data folder in two passes, so that one unknown entry stops the whole thing before
 * anything is deleted. The first pass matches each entry by name and by type, looking one level
 * down into the icon, picture cache and replay folders; the second lists the entries again and
 * removes them, keeping the folder itself. An empty result means success, a text is the reason for
 * the user. RunGame calls this before it opens the log and the prefs store there.
 */
#include "game/main/fresh_data.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/platform/device_identifier.h"
#include "engine/prefs/player_prefs.h"
#include "game/core/block_catalog.h"
#include "game/modes/replay_folder.h"
#include "game/scenes/picture_cache.h"
#include "game/services/firecasts.h"

namespace fs = std::filesystem;

namespace game {

namespace {
bool AllDigits(std::string_view text) {
    // Empty text is refused, so "Vehicle.json" without a number does not pass. The unsigned char
    // parameter matters: isdigit is undefined for negative values.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// What atomic writes leave behind: ".tmp" or ".tmp" and the writer's process id.
bool IsTemporaryOf(std::string_view name, std::string_view file) {
    if (!StartsWith(name, file)) return false;
    std::string_view rest = name.substr(file.size());
    // For "Vehicle0.json.tmp4312" the rest is ".tmp4312" and the digits tested are "4312";
    // "Vehicle0.json.tmpl" is refused.
    return rest == ".tmp" || (StartsWith(rest, ".tmp") && AllDigits(rest.substr(4)));
}

// A damaged file moved aside keeps its name and a time stamp.
bool IsMovedAsideOf(std::string_view name, std::string_view file) {
    return StartsWith(name, file) && StartsWith(name.substr(file.size()), ".broken-");
}

// Vehicle0.json, its temporaries and its moved-aside copies.
bool IsVehicleFile(std::string_view name) {
    constexpr std::string_view kPrefix = "Vehicle", kSuffix = ".json";
    if (!StartsWith(name, kPrefix)) return false;
    const size_t json = name.find(kSuffix);
    if (json == std::string_view::npos || !AllDigits(name.substr(kPrefix.size(), json - kPrefix.size())))
        return false;
    // The first ".json" ends the base name: in "Vehicle12.json.tmp77" it is found at 9, the digits
    // are "12" and file is "Vehicle12.json".
    const std::string_view file = name.substr(0, json + kSuffix.size());
    return name == file || IsTemporaryOf(name, file) || IsMovedAsideOf(name, file);
}

bool IsPrefsFile(std::string_view name) {
    const std::string_view store = engine::PlayerPrefs::kStoreFileName;
    if (!StartsWith(name, store)) return false;
    const std::string_view rest = name.substr(store.size());
    // The store's side files carry SQLite's suffixes; left behind, they would outlive the database
    // they belong to.
    return rest.empty() || rest == "-wal" || rest == "-shm" || rest == "-journal" ||
           IsMovedAsideOf(name, store);
}

// icons/NAME.png and NAME.sha256 with their temporaries.
bool IsIconFile(std::string_view name) {
    for (std::string_view ext : {".png", ".sha256"}) {
        const size_t at = name.find(ext);
        if (at == std::string_view::npos || !BlockCatalog::IsPlainName(name.substr(0, at))) continue;
        const std::string_view file = name.substr(0, at + ext.size());
        if (name == file || IsTemporaryOf(name, file)) return true;
    }
    return false;
}

bool IsRegularFile(const fs::directory_entry& entry) {
    std::error_code ec;
    // symlink_status does not follow links, so a link to a file counts as foreign, and so does an
    // entry whose type cannot be read.
    return entry.symlink_status(ec).type() == fs::file_type::regular;
}

// The first entry of dir that is not the game's, or empty when every one is.
std::string FirstForeignEntry(const fs::path& dir, const std::string& reportName, std::error_code& ec) {
    // If dir cannot be opened the loop runs zero times and the result is empty, as for a clean
    // folder; the caller must look at ec too.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        // A plain file or a link called "icons" falls through to the name list below and is
        // reported as foreign.
        if (name == "icons" && entry.symlink_status(ec).type() == fs::file_type::directory) {
            for (const fs::directory_entry& icon : fs::directory_iterator(entry.path(), ec)) {
                if (!IsRegularFile(icon) || !IsIconFile(icon.path().filename().string()))
                    return "icons/" + icon.path().filename().string();
            }
            // A subfolder that could not be opened was not checked, so it is reported like a
            // foreign entry.
            if (ec) return name;
            continue;
        }
        if (name == picture_cache::kFolderName &&
            entry.symlink_status(ec).type() == fs::file_type::directory) {
            for (const fs::directory_entry& picture : fs::directory_iterator(entry.path(), ec)) {
                const std::string file = picture.path().filename().string();
                if (!IsRegularFile(picture) || !picture_cache::IsCacheFileName(file))
                    return name + "/" + file;
            }
            if (ec) return name;
            continue;
        }
        if (name == replay_folder::kFolderName &&
            entry.symlink_status(ec).type() == fs::file_type::directory) {
            for (const fs::directory_entry& replay : fs::directory_iterator(entry.path(), ec)) {
                const std::string file = replay.path().filename().string();
                if (!IsRegularFile(replay) || !StartsWith(file, replay_folder::kPrefix))
                    return name + "/" + file;
            }
            if (ec) return name;
            continue;
        }
        const bool own = name == "log.txt" || name == Firecasts::kFileName ||
                         name == Firecasts::kPreviousFileName || name == Firecasts::kPendingFileName ||
                         name == engine::DeviceIdentifier::kFileName ||
                         IsTemporaryOf(name, engine::DeviceIdentifier::kFileName) || IsPrefsFile(name) ||
                         IsVehicleFile(name) ||
                         (!reportName.empty() && (name == reportName || IsTemporaryOf(name, reportName)));
        // The name alone is not enough: a folder called "log.txt" is refused, as remove_all would
        // take its contents along.
        if (!own || !IsRegularFile(entry)) return name;
    }
    return {};
}

// The report's name when it is written into dir itself.
std::string ReportNameIn(const fs::path& dir, const fs::path& reportFile) {
    if (reportFile.empty()) return {};
    std::error_code ec;
    // absolute comes first because a bare "report.json" has no parent path. A report folder that
    // does not exist fails in equivalent below and earns no exception.
    const fs::path folder = fs::weakly_canonical(fs::absolute(reportFile, ec).parent_path(), ec);
    if (ec || !fs::equivalent(folder, dir, ec) || ec) return {};
    return reportFile.filename().string();
}
}  // namespace

std::optional<std::string> EmptyGameDataFolder(const fs::path& dir, const fs::path& reportFile) try {
    std::error_code ec;
    const fs::file_status status = fs::status(dir, ec);
    // Asked before ec, since status may set an error for a missing path too.
    if (status.type() == fs::file_type::not_found) return std::nullopt;
    if (ec || status.type() != fs::file_type::directory)
        return dir.string() + " is not a folder; nothing was removed";
    const std::string foreign = FirstForeignEntry(dir, ReportNameIn(dir, reportFile), ec);
    if (!foreign.empty())
        return dir.string() + " holds " + foreign + ", which the game did not write; nothing was removed";
    if (ec) return dir.string() + " cannot be read: " + ec.message() + "; nothing was removed";
    // Paths are gathered first, because deleting while a directory_iterator runs leaves it
    // unspecified what the iterator still returns.
    std::vector<fs::path> entries;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) entries.push_back(entry.path());
    std::error_code firstError = ec;
    for (const fs::path& entry : entries) {
        fs::remove_all(entry, ec);
        // One failure does not stop the rest; the first error is kept because the next remove_all
        // overwrites ec.
        if (ec && !firstError) firstError = ec;
    }
    if (firstError) return dir.string() + " could not be emptied: " + firstError.message();
    return std::nullopt;
} catch (const fs::filesystem_error& e) {
    // ec covers only opening a directory; a range-for steps with the throwing ++, which lands
    // here. Those loops all finish before the first removal, so the text holds.
    return dir.string() + " cannot be read: " + e.code().message() + "; nothing was removed";
}

}  // namespace game
