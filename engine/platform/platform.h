#pragma once
// Facts about the device and the application, and the few things the game asks of the
// desktop (opening a web address, keeping the screen on).
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

struct PlatformOptions {
    std::filesystem::path dataDir;       // empty: $XDG_DATA_HOME/blockbrawl or ~/.local/share/blockbrawl
    std::string language;                // empty: from LANGUAGE, LC_ALL, LC_MESSAGES, LANG
    bool touch = false;                  // play as on a phone
    std::string urlOpener = "xdg-open";  // program that opens web addresses
};

class Platform {
public:
    static void Configure(const PlatformOptions& options);
    static PlatformOptions options();

    // Created when missing.
    static std::filesystem::path persistentDataPath();
    // English name of the language: "English", "Russian", "Chinese", ... or "Unknown".
    static std::string systemLanguage();
    // Made once and kept in the data folder.
    static std::string deviceUniqueIdentifier();
    static std::string applicationIdentifier();
    static std::string version();
    static bool IsMobile();

    // Opens an http(s) address with the desktop's opener; false when refused or not started.
    static bool OpenURL(std::string_view url);
    // Tests (and headless runs) take addresses here instead of starting a program; an empty
    // handler restores the desktop opener.
    static void SetUrlHandler(std::function<bool(std::string_view)> handler);

    static void SetKeepScreenAwake(bool keepAwake);
    static bool keepScreenAwake();  // read by the front end
};

}  // namespace engine
