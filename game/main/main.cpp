// The game executable: windowed when a display exists, headless on request.
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "engine/app/app_options.h"
#include "engine/app/headless_loop.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/main/game_startup.h"

using namespace engine;

using namespace game;

// A parse error prints its reason and the usage text to stderr and returns 2 before help or
// version is looked at. Help wins when both are set; either one prints to stdout and returns 0
// without starting the game.
int main(int argc, char** argv) {
    ParseResult parsed = ParseCommandLine(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "blockbrawl: %s\n%s", parsed.error.c_str(), UsageText().c_str());
        return 2;
    }
    const AppOptions& options = parsed.options;
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("blockbrawl %s\n", BB_VERSION);
        return 0;
    }
    return RunGame(options);
}
