/*
 * Keeps recorded battles as files on disk and reads them back, holding no state but the folder
 * itself. Save builds a new name from the UTC second and a sequence number, writes the JSON there
 * and then drops the oldest files. Listing and removal both take a file's age from its name, so
 * the fixed-width name pattern has to hold. Load applies the same size limit as Save before it
 * parses.
 */
#include "game/modes/replay_folder.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/platform/clock.h"
#include "engine/platform/platform.h"
#include "game/core/atomic_file.h"

namespace game::replay_folder {
namespace {
// Three digits at most: "-1000" would sort before "-999" and break the order by name.
constexpr int kMaxPerSecond = 999;

// Something must stand between the two parts: "replay-.json" has 12 characters, just prefix plus
// suffix, and is refused.
bool IsReplayName(const std::string& name) {
    const std::string prefix = kPrefix, suffix = kSuffix;
    return name.size() > prefix.size() + suffix.size() && name.starts_with(prefix) && name.ends_with(suffix);
}

std::string StampOf(const engine::DateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buf;
}

// List puts the newest first, so with 22 files indexes 20 and 21 go. A file that cannot be removed
// is logged and the rest are still tried.
void RemoveBeyondKeep() {
    std::vector<std::filesystem::path> all = List();
    for (size_t i = kKeep; i < all.size(); ++i) {
        std::error_code ec;
        std::filesystem::remove(all[i], ec);
        if (ec) engine::Log::Warning("Повтор не удалён: " + all[i].string() + ": " + ec.message());
    }
}
}  // namespace

std::filesystem::path Folder() {
    return engine::Platform::persistentDataPath() / kFolderName;
}

std::vector<std::filesystem::path> List() {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    // With ec passed, a folder that does not exist yet gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec)) {
        if (!entry.is_regular_file(ec) || !IsReplayName(entry.path().filename().string())) continue;
        out.push_back(entry.path());
    }
    std::sort(out.begin(), out.end(),
              [](const auto& a, const auto& b) { return a.filename() > b.filename(); });
    return out;
}

std::optional<std::filesystem::path> Save(const ReplayData& replay) {
    std::error_code ec;
    std::filesystem::create_directories(Folder(), ec);
    const std::string stamp = StampOf(engine::Clock::UtcNow());
    // A sequence number above every one of this second keeps two battles apart, and in order,
    // even after the oldest of them were removed.
    auto nameOf = [&](int n) {
        char sequence[8];
        std::snprintf(sequence, sizeof sequence, "-%03d", n);
        return Folder() / (kPrefix + stamp + sequence + kSuffix);
    };
    int next = 1;
    // Runs through all the numbers instead of stopping at the first free one: with 001 removed and
    // 002 and 003 left, next becomes 4.
    for (int n = 1; n <= kMaxPerSecond; ++n)
        if (std::filesystem::exists(nameOf(n), ec)) next = n + 1;
    if (next > kMaxPerSecond) {
        engine::Log::Error("Повтор не сохранён: слишком много повторов за одну секунду");
        return std::nullopt;
    }
    const std::filesystem::path path = nameOf(next);
    const std::string text = replay.ToJson();
    if (text.size() > ReplayData::kMaxBytes) {  // no file the reader would refuse
        engine::Log::Error("Повтор не сохранён: больше " + std::to_string(ReplayData::kMaxBytes) + " байт");
        return std::nullopt;
    }
    if (auto error = AtomicFile::Write(path, text)) {
        engine::Log::Error("Повтор не сохранён: " + path.string() + ": " + *error);
        return std::nullopt;
    }
    // Reached only after a successful write, so a failed save costs no older replay.
    RemoveBeyondKeep();
    return path;
}

ReadResult<ReplayData> Load(const std::filesystem::path& path) {
    auto text = AtomicFile::Read(path, ReplayData::kMaxBytes);
    if (!text)
        return ReadResult<ReplayData>::Fail("cannot be read, or is longer than " +
                                            std::to_string(ReplayData::kMaxBytes) + " bytes");
    return ReplayData::FromJson(*text);
}

}  // namespace game::replay_folder
