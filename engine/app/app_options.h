#pragma once
// Command line of the game executable.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AppOptions {
    bool headless = false;
    std::optional<int> frames;
    std::optional<double> seconds;
    std::string dataDir;
    bool freshData = false;  // tests: start from an empty data folder
    std::optional<unsigned> seed;
    std::string scene;
    std::string script;
    std::string lang;
    bool touch = false;
    bool gles = false;           // OpenGL ES 3.0 context, as on phones
    std::optional<int> quality;  // graphics level 0..2; unset keeps the settings' own
    std::string screenshot;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool autoplay = false;  // the player's vehicle fights under computer control
    std::string report;
    std::string replay;   // a recorded battle to play back
    std::string connect;  // HOST:PORT of a game server to join (real-time battle, real-time loop)
    std::string servers;  // a file listing the game servers to choose from
    std::optional<uint32_t> netProtocol;  // tests: the protocol version the client claims
    double frameTime = 1.0 / 60.0;
    bool help = false;
    bool version = false;
    std::vector<std::string> extra;  // flags later subsystems read (name=value)
};

struct ParseResult {
    AppOptions options;
    std::string error;  // empty when the line was understood
};

struct HostPort {
    std::string host;
    uint16_t port = 0;
};
// "127.0.0.1:7777" -> host and port; nothing when the port is missing or out of range.
std::optional<HostPort> SplitHostPort(std::string_view text);

// `valueFlags`: names of the later subsystems' flags that may also be written "--name VALUE";
// they reach `extra` as "name=VALUE" like "--name=VALUE" does.
ParseResult ParseCommandLine(int argc, const char* const* argv,
                             std::span<const std::string_view> valueFlags = {});
std::string UsageText();
// Hands the display choices (--gles, --quality) to the front end and the render settings.
void ApplyRenderOptions(const AppOptions& options);

}  // namespace engine
