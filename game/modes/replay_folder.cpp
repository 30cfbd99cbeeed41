/*
 * Keeps recorded battles as files in one folder: it names and writes them, lists them by age,
 * removes the oldest and loads one back. Save picks a free name, writes the text and then trims
 * the folder through List, which orders files by the stamp RecordedAtOf finds inside them. That
 * stamp comes from a small character scanner rather than a JSON parse, and is remembered for the
 * run while a file's size and write time stay the same.
 */
#include "game/modes/replay_folder.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string_view>

#include "engine/core/log.h"
#include "engine/platform/clock.h"
#include "engine/platform/platform.h"
#include "game/core/atomic_file.h"
#include "game/core/replay_run.h"

namespace game::replay_folder {
namespace {
// Three digits at most: with a fourth, "-1000" would sort before "-999" and the order by name
// would break.
constexpr int kMaxPerSecond = 999;

// The strict length test asks for at least one character between prefix and suffix, so
// "replay-.json" is refused.
bool IsReplayName(const std::string& name) {
    const std::string prefix = kPrefix, suffix = kSuffix;
    return name.size() > prefix.size() + suffix.size() && name.starts_with(prefix) && name.ends_with(suffix);
}

// Zero padding gives the fields a fixed width, so stamps compared as text fall in order of time.
std::string StampOf(const engine::DateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buf;
}

// The new file takes one of the kKeep places from the start, so 19 others stay when kKeep is 20.
// It is skipped wherever it sorts, which spares it even if its recording time is the oldest.
void RemoveBeyondKeep(const std::filesystem::path& written) {
    std::vector<std::filesystem::path> all = List();
    size_t kept = 1;  // the file just written
    for (const std::filesystem::path& path : all) {
        if (path == written) continue;
        if (kept < kKeep) {
            ++kept;
            continue;
        }
        // A file that cannot be removed is logged and the loop goes on to the next.
        std::error_code ec;
        std::filesystem::remove(path, ec);
        if (ec) engine::Log::Warning("Повтор не удалён: " + path.string() + ": " + ec.message());
    }
}

// Finds the value of the top-level "recordedAt" member, one character at a time, so a file is
// scanned in small blocks however large it is. Strings and nesting are followed; names and
// stamps are short and hold no escapes.
class RecordedAtScanner {
public:
    // False once the stamp is found.
    bool Feed(char c) {
        // All state lives in the members, so a block may end in the middle of a string or of an
        // escape.
        if (inString_) return InString(c);
        switch (c) {
            case '"':
                if (after_ == After::Key) after_ = After::None;
                inString_ = true;
                // Depth 1 is inside the outer object; a "recordedAt" nested deeper is passed over.
                capturing_ = depth_ == 1;
                captured_.clear();
                break;
            case ':':
                after_ = after_ == After::Key ? After::Colon : After::None;
                break;
            case ' ':
            // White space leaves after_ alone, so a file with spaces around the colon is read as
            // well.
            case '\n':
            case '\r':
            case '\t':
                break;
            case '[':
            case '{':
                ++depth_;
                after_ = After::None;
                break;
            case ']':
            case '}':
                if (depth_ > 0) --depth_;
                after_ = After::None;
                break;
            default:
                // A comma ends up here too, so a string value that happens to read "recordedAt" is
                // not taken for the key of what follows.
                after_ = After::None;
        }
        return true;
    }
    std::string stamp;

private:
    // Room for the key (10 characters) and a stamp (19). A 33rd character ends the capture, and
    // the string then counts as neither.
    static constexpr size_t kMaxStamp = 32;
    enum class After { None, Key, Colon };

    bool InString(char c) {
        if (escaped_) {
            escaped_ = false;
        } else if (c == '\\') {
            escaped_ = true;
            capturing_ = false;
        } else if (c == '"') {
            inString_ = false;
            // For "recordedAt":"S" the closing quote of the key sets Key, the colon turns it into
            // Colon, and the closing quote of S arrives here with S captured.
            if (capturing_ && after_ == After::Colon) {
                stamp = captured_;
                return false;
            }
            after_ = capturing_ && captured_ == "recordedAt" ? After::Key : After::None;
            capturing_ = false;
        } else if (capturing_) {
            if (captured_.size() < kMaxStamp)
                captured_ += c;
            else
                capturing_ = false;
        }
        return true;
    }

    size_t depth_ = 0;
    bool inString_ = false, escaped_ = false, capturing_ = false;
    std::string captured_;
    After after_ = After::None;
};

std::string ScanRecordedAt(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    RecordedAtScanner scanner;
    std::vector<char> block(64 * 1024);
    uintmax_t read = 0;
    // The keys are written sorted, so the stamp stands behind the long lists and the scan may need
    // many blocks. The last, short read ends the loop, but its bytes are still scanned through
    // gcount.
    while (in && read < ReplayData::kMaxBytes) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        const auto got = static_cast<size_t>(in.gcount());
        read += got;
        for (size_t i = 0; i < got; ++i)
            if (!scanner.Feed(block[i])) return scanner.stamp;
    }
    return {};
}

struct Dated {
    std::filesystem::path path;
    std::string recordedAt;
};
}  // namespace

std::filesystem::path Folder() {
    return engine::Platform::persistentDataPath() / kFolderName;
}

std::string RecordedAtOf(const std::filesystem::path& path) {
    // A file is read once a run while its size and time stay: the list asks at every refresh.
    struct Known {
        uintmax_t size;
        std::filesystem::file_time_type written;
        std::string stamp;
    };
    static std::map<std::string, Known> known;
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    // A file whose size or write time cannot be had gets an empty stamp and so sorts as the
    // oldest.
    if (ec) return {};
    const auto written = std::filesystem::last_write_time(path, ec);
    if (ec) return {};
    auto it = known.find(path.string());
    if (it != known.end() && it->second.size == size && it->second.written == written)
        return it->second.stamp;
    std::string stamp = ScanRecordedAt(path);
    // Entries of removed files would pile up; past 80 the map is emptied and the files are scanned
    // again when asked for.
    if (known.size() > 4 * kKeep) known.clear();
    known[path.string()] = {size, written, stamp};
    return stamp;
}

std::vector<std::filesystem::path> List() {
    std::vector<Dated> found;
    std::error_code ec;
    // With the error code given, a folder that is not there yet yields an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec)) {
        if (!entry.is_regular_file(ec) || !IsReplayName(entry.path().filename().string())) continue;
        found.push_back({entry.path(), RecordedAtOf(entry.path())});
    }
    std::sort(found.begin(), found.end(), [](const Dated& a, const Dated& b) {
        // Stamps of the form "YYYY-MM-DD HH:MM:SS" order by time as plain text, and an empty one
        // falls behind them. Equal stamps go by name, -002 before -001.
        if (a.recordedAt != b.recordedAt) return a.recordedAt > b.recordedAt;
        return a.path.filename() > b.path.filename();
    });
    std::vector<std::filesystem::path> out;
    for (Dated& d : found) out.push_back(std::move(d.path));
    return out;
}

std::optional<std::filesystem::path> Save(const ReplayData& replay) {
    if (ReplayRun::active()) return std::nullopt;  // a replay is never recorded again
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
    // The loop does not stop at the first gap: with -001 removed and -002 and -003 there, next
    // becomes 4.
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
    // Trimming comes after the write succeeded, so a failed save costs no older replay.
    RemoveBeyondKeep(path);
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
