/*
 * Answers questions about the device and application from the configured options, the environment
 * and the data folder. Configure replaces the options and drops the cached data path and
 * identifier, which are worked out again on the next request. One mutex guards this state, and the
 * helpers that take a PlatformState expect it to be held already. The keep-awake flag is a
 * separate atomic.
 */
#include "engine/platform/platform.h"

#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <optional>

#include "engine/core/log.h"
#include "engine/platform/device_identifier.h"
#include "engine/platform/language_names.h"
#include "engine/platform/url_opener.h"

#ifndef BB_VERSION
// Applies only when the build defines no version.
#define BB_VERSION "0.0"
#endif

namespace engine {
namespace {
constexpr const char* kApplicationIdentifier = "com.blockbrawl.game";
constexpr const char* kFolderName = "blockbrawl";

struct PlatformState {
    std::mutex mutex;
    PlatformOptions options;
    // Both this and deviceId are caches derived from options, so changing the options must reset
    // them.
    std::optional<std::filesystem::path> dataPath;  // resolved and created
    std::optional<std::string> deviceId;
    std::function<bool(std::string_view)> urlHandler;
};
PlatformState& State() {
    static PlatformState state;
    return state;
}
std::atomic<bool> keepAwake{false};

// An unset variable and an empty one look the same to callers.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr ? std::string(v) : std::string();
}

// Tries HOME, then the user's entry in the password database, and last the working directory.
std::filesystem::path HomeFolder() {
    std::string home = Env("HOME");
    if (!home.empty()) return home;
    struct passwd pw {};
    struct passwd* found = nullptr;
    char buf[4096];
    if (getpwuid_r(getuid(), &pw, buf, sizeof buf, &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    return std::filesystem::current_path();
}

std::filesystem::path DefaultDataFolder() {
    // Relative XDG_DATA_HOME values are invalid and ignored.
    const std::filesystem::path xdg = Env("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.is_absolute()) return xdg / kFolderName;
    return HomeFolder() / ".local" / "share" / kFolderName;
}

// The caller must hold the state's mutex. Locking it here would deadlock, since std::mutex is not
// recursive.
std::filesystem::path ResolveDataPath(PlatformState& s) {
    if (s.dataPath) return *s.dataPath;
    std::filesystem::path path = s.options.dataDir.empty() ? DefaultDataFolder() : s.options.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec)
        Log::Error("Platform: data folder could not be created (" + path.string() + ": " + ec.message() +
                   ")");
    // The path is cached even when the folder could not be created, so the error is logged once
    // and not retried until the next Configure.
    s.dataPath = path;
    return path;
}

// LANGUAGE may hold a list in order of preference, of which only the first entry counts: "de:en"
// gives "de". If that entry is empty, as in ":en", the other variables are tried in turn, and "C"
// is the last resort.
std::string EnvironmentLocale() {
    const std::string language = Env("LANGUAGE");
    if (!language.empty()) {
        const std::string first = language.substr(0, language.find(':'));
        if (!first.empty()) return first;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string v = Env(name);
        if (!v.empty()) return v;
    }
    return "C";
}
}  // namespace

void Platform::Configure(const PlatformOptions& options) {
    PlatformState& s = State();
    std::lock_guard lock(s.mutex);
    s.options = options;
    // The URL handler is not part of the options and stays installed.
    s.dataPath.reset();
    s.deviceId.reset();
}

PlatformOptions Platform::options() {
    PlatformState& s = State();
    std::lock_guard lock(s.mutex);
    return s.options;
}

std::filesystem::path Platform::persistentDataPath() {
    PlatformState& s = State();
    std::lock_guard lock(s.mutex);
    return ResolveDataPath(s);
}

std::string Platform::systemLanguage() {
    std::string chosen;
    {
        PlatformState& s = State();
        std::lock_guard lock(s.mutex);
        // Copied out so that the environment and the language table are read without the lock.
        chosen = s.options.language;
    }
    return LanguageNameFromLocale(chosen.empty() ? EnvironmentLocale() : chosen);
}

std::string Platform::deviceUniqueIdentifier() {
    PlatformState& s = State();
    std::lock_guard lock(s.mutex);
    // The lock is held while the file is read or written, so threads asking at the same time get
    // one identifier. A value that could not be saved is still cached and stays the same until
    // Configure.
    if (!s.deviceId) s.deviceId = DeviceIdentifier::LoadOrCreate(ResolveDataPath(s));
    return *s.deviceId;
}

std::string Platform::applicationIdentifier() {
    return kApplicationIdentifier;
}
std::string Platform::version() {
    return BB_VERSION;
}

bool Platform::IsMobile() {
    PlatformState& s = State();
    std::lock_guard lock(s.mutex);
    return s.options.touch;
}

bool Platform::OpenURL(std::string_view url) {
    // The check comes before the handler is looked up, so an installed handler receives only
    // addresses that passed it.
    if (!UrlOpener::IsOpenableUrl(url)) {
        Log::Warning("Platform: refused to open an address that is not a plain http(s) address");
        return false;
    }
    std::function<bool(std::string_view)> handler;
    std::string opener;
    {
        PlatformState& s = State();
        std::lock_guard lock(s.mutex);
        // Handler and opener are copied so that they run without the lock; a handler may therefore
        // call Platform again.
        handler = s.urlHandler;
        opener = s.options.urlOpener;
    }
    // The handler's answer is final: false does not fall back to the desktop opener.
    if (handler) return handler(url);
    if (!UrlOpener::Launch(opener, url)) {
        Log::Warning("Platform: could not start " + opener + " (" + std::string(url) + ")");
        return false;
    }
    return true;
}

void Platform::SetUrlHandler(std::function<bool(std::string_view)> handler) {
    PlatformState& s = State();
    std::lock_guard lock(s.mutex);
    s.urlHandler = std::move(handler);
}

void Platform::SetKeepScreenAwake(bool keepAwakeOn) {
    keepAwake.store(keepAwakeOn);
}
bool Platform::keepScreenAwake() {
    return keepAwake.load();
}

}  // namespace engine
