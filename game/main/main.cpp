// The game executable: windowed when a display exists, headless on request.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "engine/app/app_options.h"
#include "engine/app/headless_loop.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/main/game_startup.h"

using namespace engine;

using namespace game;

namespace {
// The game's own settings that take a value; "--name=VALUE" works for every one of them.
constexpr std::string_view kValueFlags[] = {"opponents"};

std::string Usage() {
    return UsageText() +
           "  --opponents HOST:PORT the opponent service of player-versus-player battles\n"
           "                        (default 127.0.0.1:26950)\n";
}
}  // namespace

int main(int argc, char** argv) {
    ParseResult parsed = ParseCommandLine(argc, argv, kValueFlags);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "blockbrawl: %s\n%s", parsed.error.c_str(), Usage().c_str());
        return 2;
    }
    const AppOptions& options = parsed.options;
    if (options.help) {
        std::fputs(Usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("blockbrawl %s\n", BB_VERSION);
        return 0;
    }
    return RunGame(options);
}
