#include "game/main/game_startup.h"

#include <filesystem>
#include <iostream>
#include <memory>

#include "engine/app/headless_loop.h"
#include "engine/app/script_runner.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/prefs_store.h"
#include "game/scenes/scene_registry.h"

using namespace engine;

namespace {
// Only a folder named on the command line is ever emptied, and only its contents.
bool EmptyDataFolder(const std::filesystem::path& dir) {
    std::error_code ec;
    if (!std::filesystem::exists(dir, ec)) return true;
    for (auto& entry : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove_all(entry.path(), ec);
    return !ec;
}

int RunHeadless(World& world, const AppOptions& options) {
    if (!options.script.empty()) {
        ScriptRunner runner(world, std::cout, static_cast<float>(options.frameTime));
        ScriptResult r = runner.RunFile(options.script);
        std::cout << (r.ok ? "script ok: " : "script failed: ") << r.commands << " commands" << std::endl;
        return r.ok ? 0 : 1;
    }
    LoopLimits limits;
    limits.frameTime = options.frameTime;
    if (options.frames) limits.frames = *options.frames;
    if (options.seconds) limits.seconds = *options.seconds;
    if (!options.frames && !options.seconds) limits.seconds = 10;
    RunSummary s = RunLoop(world, limits);
    std::cout << FormatSummary(s) << std::endl;
    return 0;
}
}  // namespace

int RunGame(const AppOptions& options) {
    if (options.freshData) {
        if (options.dataDir.empty()) {
            std::cerr << "blockbrawl: --fresh-data needs --data-dir" << std::endl;
            return 2;
        }
        EmptyDataFolder(options.dataDir);
    }
    PlatformOptions platform;
    platform.dataDir = options.dataDir;
    platform.language = options.lang;
    platform.touch = options.touch;
    Platform::Configure(platform);
    Input::SetTouchSupported(options.touch);
    Log::SetFile((Platform::persistentDataPath() / "log.txt").string());

    std::unique_ptr<PrefsStore> store = PrefsStore::Open(Platform::persistentDataPath() / PlayerPrefs::kStoreFileName);
    PlayerPrefs::Use(store.get());
    if (options.seed) Random::InitState(*options.seed);

    int code = 0;
    {
        World world;
        RegisterGameScenes();
        world.LoadSceneNow(options.scene.empty() ? "garage" : options.scene);
        if (options.headless || !options.screenshot.empty()) {
            if (!options.screenshot.empty()) Log::Warning("Снимок экрана: нет отрисовки в этой сборке");
            code = RunHeadless(world, options);
        } else {
            std::cout << "blockbrawl: no window front end in this build; running headless" << std::endl;
            code = RunHeadless(world, options);
        }
    }
    PlayerPrefs::Save();
    PlayerPrefs::Use(nullptr);
    return code;
}
