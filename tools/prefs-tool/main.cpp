// prefs-tool: reads and edits the game's preference store from the command line.
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/platform/platform.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/prefs_store.h"
#include "game/core/player_prefs_safe.h"
#include "game/core/pref_keys.h"

using namespace game;

namespace {
// Reads or changes one preference store per run. The arguments are split into options and words
// and fully checked first, so a bad command line ends before a store is opened. The store is then
// opened and also installed as the one PlayerPrefs uses, because the protected commands go through
// PlayerPrefsSafe, which is handed no store. Plain commands work on the store directly by its raw
// keys, and list joins both views by hashing names it knows and looking for them among the keys.
// Each path returns one of these codes from main.
enum Exit { kOk = 0, kNotFound = 1, kUsage = 2, kStoreFailed = 3 };

const char* kUsageText =
    "usage: prefs-tool [--data-dir D] COMMAND\n"
    "  list                               every entry: key, type, value\n"
    "  get KEY                            a plain value\n"
    "  get-protected KEY [--float]        a protected value (as a float with --float)\n"
    "  set KEY VALUE [--int|--float|--text]\n"
    "                                     a plain value; the type is the key's present one,\n"
    "                                     else read from VALUE, unless given\n"
    "  set-protected KEY VALUE [--float]  a protected value\n"
    "exit codes: 0 done, 1 no such key or no valid value, 2 bad command line, 3 store failure\n";

// Returns the exit code, so a caller can report and leave in one statement. With an empty error
// only the usage text is printed.
int Usage(const std::string& error) {
    if (!error.empty()) std::fprintf(stderr, "prefs-tool: %s\n", error.c_str());
    std::fputs(kUsageText, stderr);
    return kUsage;
}

// A value that does not fit: the command line was understood, so no usage text.
int BadValue(const std::string& error) {
    std::fprintf(stderr, "prefs-tool: %s\n", error.c_str());
    return kUsage;
}

// The whole text must be one number in the range of int. "12x" fails because parsing stops before
// the end, "3000000000" because it overflows, and a leading space or plus sign because from_chars
// takes neither.
std::optional<int> ParseInt(const std::string& text) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<float> ParseFloat(const std::string& text) {
    float v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars accepts "inf" and "nan" as floats, so they are turned away by the separate
    // isfinite test.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

// Shortest text that reads back to the same float, with a point whatever the locale.
std::string FloatText(float v) {
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminating zero, so the end it returns is needed to cut the text. 64
    // characters are more than the shortest form of a float can take.
    return std::string(buf, result.ptr);
}

const char* TypeName(engine::PrefsType t) {
    switch (t) {
        case engine::PrefsType::Int:
            return "int";
        case engine::PrefsType::Float:
            return "float";
        case engine::PrefsType::String:
            return "text";
        default:
            return "none";
    }
}

// An absent key and an empty text both give an empty string, so a caller that must tell them apart
// has to ask HasKey first.
std::string ValueText(engine::PrefsStore& store, const std::string& key) {
    switch (store.TypeOf(key)) {
        case engine::PrefsType::Int:
            return std::to_string(store.GetInt(key));
        case engine::PrefsType::Float:
            return FloatText(store.GetFloat(key));
        case engine::PrefsType::String:
            return store.GetString(key);
        default:
            return {};
    }
}

// Names whose hashed entries the list can label: the fixed protected keys, the task counters
// and the block kinds of the catalogue.
std::map<std::string, std::string> KnownProtectedHashes() {
    // A hash cannot be turned back into its name, so the table is built the other way: hash each
    // known name and look the stored key up in it. A protected value from a name outside these
    // sources is still listed, only without a label.
    std::vector<std::string> names(std::begin(keys::protectedNames), std::end(keys::protectedNames));
    for (int i = 0; i < keys::dailyTaskCount; ++i) names.push_back(keys::DailyTaskValue(i));
#ifdef BB_ASSETS_DIR
    // With the error code given, a folder that cannot be opened yields no entries instead of an
    // exception, and the list goes on without the block names.
    std::error_code ec;
    for (const auto& e :
         std::filesystem::directory_iterator(std::filesystem::path(BB_ASSETS_DIR) / "blocks", ec)) {
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    }
#endif
    std::map<std::string, std::string> out;
    for (const std::string& n : names) {
        // List cuts the name back out of this label by position, so its wording and the numbers
        // there must change together.
        out[PlayerPrefsSafe::StringHash(n)] = "protected \"" + n + "\"";
        // Each protected name has a second entry, stored under the hash of the name with an
        // underscore in front.
        out[PlayerPrefsSafe::StringHash("_" + n)] = "check of \"" + n + "\"";
    }
    return out;
}

int List(engine::PrefsStore& store) {
    const auto known = KnownProtectedHashes();
    for (const std::string& key : store.Keys()) {
        std::string line = key + "\t" + TypeName(store.TypeOf(key)) + "\t" + ValueText(store, key);
        if (auto it = known.find(key); it != known.end()) {
            line += "\t# " + it->second;
            // True only for labels that begin with this word; the "check of" entries get their
            // label and no decoded value.
            if (it->second.rfind("protected", 0) == 0) {
                // The opening word, space and quote take 11 characters and the closing quote one
                // more, hence 12. For a name abc the label is 15 long and 3 characters are taken
                // from position 11.
                const std::string name = it->second.substr(11, it->second.size() - 12);
                const auto v = PlayerPrefsSafe::ReadChecked(name);
                // The value is shown as an integer even if it was stored as a float: 1.0 appears
                // as 1065353216. get-protected with --float shows such a value properly.
                line += v ? " = " + std::to_string(*v) : " (check does not match)";
            }
        }
        std::printf("%s\n", line.c_str());
    }
    return kOk;
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args;
    std::string dataDir;
    bool asFloat = false, asInt = false, asText = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--data-dir") {
            if (i + 1 >= argc) return Usage("--data-dir needs a folder");
            // Steps over the folder as well, so it is not taken for the command or one of its
            // words.
            dataDir = argv[++i];
        } else if (a.rfind("--data-dir=", 0) == 0) {
            dataDir = a.substr(11);
        } else if (a == "--float") {
            asFloat = true;
        } else if (a == "--int") {
            asInt = true;
        } else if (a == "--text") {
            asText = true;
        } else if (a == "-h" || a == "--help") {
            std::fputs(kUsageText, stdout);
            return kOk;
        } else if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
            // Only a double dash marks an unknown option. A word such as -5 goes on to the plain
            // words, which lets set take negative numbers.
            return Usage("unknown option " + a);
        } else {
            args.push_back(a);
        }
    }
    if (args.empty()) return Usage("no command");
    // The flags add up as 0 or 1 each, so a sum over 1 means that at least two were given.
    if (asInt + asFloat + asText > 1) return Usage("give at most one of --int, --float, --text");
    const std::string& command = args[0];
    // The number of words including the command itself, so set KEY VALUE is 3; the message below
    // takes one off again. Zero marks an unknown command.
    const size_t wanted = command == "list"                                ? 1
                          : command == "get" || command == "get-protected" ? 2
                          : command == "set" || command == "set-protected" ? 3
                                                                           : 0;
    if (wanted == 0) return Usage("unknown command " + command);
    if (args.size() != wanted)
        return Usage(command + " takes " + std::to_string(wanted - 1) + " argument(s)");
    if ((asInt || asText) && command != "set") return Usage("--int and --text go with set only");
    if (asFloat && command != "set" && command != "get-protected" && command != "set-protected") {
        return Usage("--float does not go with " + command);
    }

    engine::PlatformOptions options;
    options.dataDir = dataDir;
    // Must come before the store path is asked for, so that the path can follow --data-dir.
    engine::Platform::Configure(options);
    const std::filesystem::path path = engine::PlayerPrefs::DefaultStorePath();
    auto owned = engine::PrefsStore::Open(path);
    engine::PrefsStore& store = *owned;
    // A store that could not be opened from disk comes back as one in memory. Going on with it
    // would report a write as done and lose it at exit.
    if (store.inMemory()) {
        std::fprintf(stderr, "prefs-tool: the store %s could not be opened\n", path.string().c_str());
        return kStoreFailed;
    }
    engine::PlayerPrefs::Use(&store);

    if (command == "list") return List(store);

    const std::string& key = args[1];
    if (command == "get") {
        if (!store.HasKey(key)) {
            std::fprintf(stderr, "prefs-tool: no key \"%s\"\n", key.c_str());
            return kNotFound;
        }
        std::printf("%s\n", ValueText(store, key).c_str());
        return kOk;
    }
    if (command == "get-protected") {
        const auto bits = PlayerPrefsSafe::ReadChecked(key);
        // A missing entry and one whose check fails look the same here, and both end with code 1.
        if (!bits) {
            std::fprintf(stderr, "prefs-tool: no valid protected value \"%s\"\n", key.c_str());
            return kNotFound;
        }
        // With --float the 32 bits are reinterpreted, not converted: 1065353216 prints as 1.
        std::printf("%s\n",
                    asFloat ? FloatText(std::bit_cast<float>(*bits)).c_str() : std::to_string(*bits).c_str());
        return kOk;
    }

    const std::string& value = args[2];
    bool written = false;
    if (command == "set-protected") {
        if (asFloat) {
            const auto f = ParseFloat(value);
            if (!f) return BadValue("\"" + value + "\" is not a finite number");
            written = PlayerPrefsSafe::SetFloat(key, *f);
        } else {
            const auto v = ParseInt(value);
            // A protected entry has no type to look up as plain ones do, so it is an integer
            // unless --float is given.
            if (!v) return BadValue("\"" + value + "\" is not a 32-bit integer (use --float for a float)");
            written = PlayerPrefsSafe::SetInt(key, *v);
        }
    } else {
        // A flag wins over the type the key has now, so --text can turn an int entry into text.
        // Without a flag the present type is kept.
        engine::PrefsType type = asInt     ? engine::PrefsType::Int
                                 : asFloat ? engine::PrefsType::Float
                                 : asText  ? engine::PrefsType::String
                                           : store.TypeOf(key);
        if (type == engine::PrefsType::None) {
            // Int is tried before float because whole numbers parse as both: 7 becomes an int, 7.5
            // a float, 7x text, and 3000000000, too big for an int, a float.
            type = ParseInt(value)     ? engine::PrefsType::Int
                   : ParseFloat(value) ? engine::PrefsType::Float
                                       : engine::PrefsType::String;
        }
        if (type == engine::PrefsType::Int) {
            const auto v = ParseInt(value);
            // Reached also for a key that already holds an int and gets a value like 7.5: the
            // write is refused rather than changing the entry's type.
            if (!v) return BadValue("\"" + key + "\" holds an int; \"" + value + "\" is not one");
            written = store.SetInt(key, *v);
        } else if (type == engine::PrefsType::Float) {
            const auto f = ParseFloat(value);
            if (!f)
                return BadValue("\"" + key + "\" holds a float; \"" + value + "\" is not a finite number");
            written = store.SetFloat(key, *f);
        } else {
            written = store.SetString(key, value);
        }
    }
    if (!written) {
        std::fprintf(stderr, "prefs-tool: writing \"%s\" failed\n", key.c_str());
        return kStoreFailed;
    }
    return kOk;
}
