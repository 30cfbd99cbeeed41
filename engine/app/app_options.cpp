#include "engine/app/app_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/app/frontend.h"
#include "engine/render/render_settings.h"

namespace engine {
namespace {
// Both ends are allowed. The --frame-time error message and the usage text repeat these limits as
// plain text, so change all three together.
constexpr double kMinFrameTime = 0.0001;  // seconds
constexpr double kMaxFrameTime = 1;
// Succeeds only when the number takes up the whole text: "12" passes, while "", " 12", "+12",
// "12x" and values too large for T fail. After "12x" out already holds 12, so callers must not use
// it when the result is false.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

std::optional<HostPort> SplitHostPort(std::string_view text) {
    const size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    unsigned port = 0;
    if (!ParseNumber(text.substr(colon + 1), port) || port == 0 || port > 65535) return std::nullopt;
    return HostPort{std::string(text.substr(0, colon)), static_cast<uint16_t>(port)};
}

ParseResult ParseCommandLine(int argc, const char* const* argv,
                             std::span<const std::string_view> valueFlags) {
    ParseResult r;
    AppOptions& o = r.options;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                r.error = std::string(a) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--fresh-data")
            o.freshData = true;
        else if (a == "--touch")
            o.touch = true;
        else if (a == "--gles")
            o.gles = true;
        else if (a == "--fullscreen")
            o.fullscreen = true;
        else if (a == "--autoplay")
            o.autoplay = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--data-dir") {
            if (!value(o.dataDir)) break;
        } else if (a == "--scene") {
            if (!value(o.scene)) break;
        } else if (a == "--script") {
            if (!value(o.script)) break;
        } else if (a == "--lang") {
            if (!value(o.lang)) break;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) break;
        } else if (a == "--report") {
            if (!value(o.report)) break;
        } else if (a == "--replay") {
            if (!value(o.replay)) break;
        } else if (a == "--connect") {
            if (!value(o.connect)) break;
            if (!SplitHostPort(o.connect)) {
                r.error = "--connect needs HOST:PORT, e.g. 127.0.0.1:7777";
                break;
            }
        } else if (a == "--servers") {
            if (!value(o.servers)) break;
        } else if (a == "--net-protocol") {
            uint32_t n = 0;
            if (!value(v)) break;
            if (!ParseNumber(v, n)) {
                r.error = "--net-protocol needs a whole number";
                break;
            }
            o.netProtocol = n;
        } else if (a == "--frames") {
            int n = 0;
            if (!value(v)) break;
            if (!ParseNumber(v, n) || n < 0) {
                r.error = "--frames needs a whole number";
                break;
            }
            o.frames = n;
        } else if (a == "--seconds") {
            if (!value(v)) break;
            char* end = nullptr;
            double s = std::strtod(v.c_str(), &end);
            if (end == v.c_str() || *end || !std::isfinite(s) || s < 0) {
                r.error = "--seconds needs a number";
                break;
            }
            o.seconds = s;
        } else if (a == "--frame-time") {
            if (!value(v)) break;
            char* end = nullptr;
            double s = std::strtod(v.c_str(), &end);
            // Below a tenth of a millisecond a float frame time rounds game time to standing still.
            if (end == v.c_str() || *end || !(s >= kMinFrameTime && s <= kMaxFrameTime)) {
                r.error = "--frame-time needs seconds from 0.0001 to 1";
                break;
            }
            o.frameTime = s;
        } else if (a == "--quality") {
            int n = 0;
            if (!value(v)) break;
            if (!ParseNumber(v, n) || n < RenderSettings::kLowQuality || n > RenderSettings::kHighQuality) {
                r.error = "--quality needs 0, 1 or 2";
                break;
            }
            o.quality = n;
        } else if (a == "--seed") {
            unsigned n = 0;
            if (!value(v)) break;
            if (!ParseNumber(v, n)) {
                r.error = "--seed needs a whole number";
                break;
            }
            o.seed = n;
        } else if (a == "--size") {
            if (!value(v)) break;
            auto x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseNumber(std::string_view(v).substr(0, x), w) ||
                !ParseNumber(std::string_view(v).substr(x + 1), h) || w < 16 || h < 16 || w > 8192 ||
                h > 8192) {
                r.error = "--size needs WIDTHxHEIGHT, e.g. 1280x720";
                break;
            }
            o.width = w;
            o.height = h;
        } else if (a.rfind("--", 0) == 0 && a.find('=') != std::string_view::npos) {
            o.extra.emplace_back(a.substr(2));
        } else if (a.rfind("--", 0) == 0 &&
                   std::find(valueFlags.begin(), valueFlags.end(), a.substr(2)) != valueFlags.end()) {
            if (!value(v)) break;
            o.extra.push_back(std::string(a.substr(2)) + "=" + v);
        } else {
            r.error = "unknown argument: " + std::string(a);
            break;
        }
    }
    return r;
}

std::string UsageText() {
    return "usage: blockbrawl [options]\n"
           "  --headless            run without a window at a fixed frame time, as fast as possible\n"
           "  --frames N            stop after N frames\n"
           "  --seconds S           stop after S seconds of game time\n"
           "  --frame-time S        frame time of headless runs, 0.0001 to 1 (default 1/60)\n"
           "  --scene NAME          first scene (default garage)\n"
           "  --script FILE         run an automation script (exit code 1 on a failed expectation)\n"
           "  --seed N              seed the random numbers (deterministic runs)\n"
           "  --data-dir D          folder of saved games and settings\n"
           "  --fresh-data          empty the data folder first if it holds only the game's files (tests)\n"
           "  --lang LANG           language instead of the system's (English, Russian, Chinese)\n"
           "  --touch               phone controls on a desktop\n"
           "  --screenshot FILE     render offscreen and write a PNG (with --frames, --size WxH)\n"
           "  --fullscreen          full-screen window\n"
           "  --autoplay            the computer drives and fights with the player's vehicle until the\n"
           "                        battle's result is in (or --seconds run out)\n"
           "  --gles                draw through OpenGL ES 3.0, as on phones\n"
           "  --quality N           graphics: 0 low (no shadows or post-processing, 1/1.5 size), 1, 2 high\n"
           "  --report FILE         write a JSON summary of the run (frames, game and wall seconds,\n"
           "                        with --autoplay the battle's outcome)\n"
           "  --replay FILE         play a recorded battle back (from <data-dir>/replays/); with\n"
           "                        --headless --report, the report matches the recorded run's\n"
           "  --connect HOST:PORT   join a real-time battle on that game server (the loop keeps real time;\n"
           "                        with --autoplay the computer drives; --report adds connected, refusal\n"
           "                        and framesPerWallSecond)\n"
           "  --servers FILE        the garage's server list from FILE (name|address|port|players|max|\n"
           "                        version|date records split by ~) instead of the built-in one\n"
           "  --net-protocol N      (tests) claim protocol version N when joining\n"
           "  --version             print the version\n";
}

// Call it before building a FrontendOptions: glApi copies defaultGlApi at construction, and
// objects that already exist keep their old value. Without --gles the default is set back to
// Automatic.
void ApplyRenderOptions(const AppOptions& options) {
    FrontendOptions::defaultGlApi = options.gles ? GlApi::Es : GlApi::Automatic;
    // Tests whether a level was given, not its value, so level 0 is applied too.
    if (options.quality) RenderSettings::SetQuality(*options.quality);
}

}  // namespace engine
