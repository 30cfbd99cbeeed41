#include "game/main/game_startup.h"

#include <bit>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "engine/app/headless_loop.h"
#include "engine/app/script_runner.h"
#include "engine/audio/audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/prefs_store.h"
#include "game/combat/battle_record.h"
#include "game/combat/combat_effects.h"
#include "game/core/atomic_file.h"
#include "game/core/pref_keys.h"
#include "game/core/save_load_data.h"
#include "game/garage/block_icons.h"
#include "game/garage/mode_launcher.h"
#include "game/main/fresh_data.h"
#include "game/main/frontend_factory.h"
#include "game/main/online_session.h"
#include "game/menu/menu_ui.h"
#include "game/modes/autoplay_pilot.h"
#include "game/modes/replay_folder.h"
#include "game/modes/replay_session.h"
#include "game/online/game_server_settings.h"
#include "game/online/opponent_settings.h"
#include "game/online/server_list_source.h"
#include "game/online/web_server_list.h"
#include "game/scenes/scene_registry.h"
#include "game/scenes/scene_script_commands.h"
#include "game/services/service_settings.h"
#include "game/services/sound_synth.h"
#include "game/services/web_service_settings.h"
#include "game/vehicle/vehicle_controller.h"

using namespace engine;

namespace game {

namespace {
// A headless run without limits of its own runs this long; an autoplay run goes on until the
// battle's result is in, at most an hour of game time (a map battle nobody fights in never ends).
constexpr double kHeadlessDefaultSeconds = 10;
constexpr double kAutoplayLongestSeconds = 3600;

// The run's online session (--connect), while there is one.
OnlineSession* online = nullptr;

LoopLimits LimitsOf(const AppOptions& options, bool limitByDefault) {
    LoopLimits limits;
    limits.frameTime = options.frameTime;
    if (options.frames) limits.frames = *options.frames;
    if (options.seconds) limits.seconds = *options.seconds;
    if (!options.frames && !options.seconds) {
        if (options.autoplay && !online)
            limits.seconds = kAutoplayLongestSeconds;
        else if (limitByDefault)
            limits.seconds = kHeadlessDefaultSeconds;
    }
    if (online) {
        // Online the peers keep real time; the run lasts while the connection does (a destroyed
        // vehicle stays connected), never just until a result.
        limits.realTime = true;
        limits.keepGoing = [] { return online && online->KeepGoing(); };
        return limits;
    }
    if (options.autoplay) limits.keepGoing = AutoplayPilot::KeepGoing;
    // A replay ends with its last recorded frame.
    if (!options.replay.empty()) limits.keepGoing = [] { return !ReplaySession::Get().playbackEnded(); };
    return limits;
}

// Icons need the front end's GL context; the renderer stays for pictures made during play
// (garage slot pictures) and goes before the context does (ReleaseIconRenderer).
std::unique_ptr<IconRenderer> liveIcons;

void DrawBlockIcons() {
    liveIcons = MakeIconRenderer();
    IconRenderer::SetCurrent(liveIcons.get());
    if (liveIcons) BlockIcons::Build(liveIcons.get());
}

void ReleaseIconRenderer() {
    IconRenderer::SetCurrent(nullptr);
    liveIcons.reset();
}

// A battle started from the command line on a data folder that never saw the garage would
// field a bare cabin that can neither win nor lose: it gets the vehicle the garage's first start
// gives. The first start still runs in the garage later and writes the same vehicle.
void GiveStarterVehicleBeforeFirstStart() {
    if (PlayerPrefs::GetInt(keys::firstGame) != 0) return;
    const std::filesystem::path file = SaveLoadData::FilepathForSlot(PlayerPrefs::GetInt(keys::changePlace));
    std::error_code ec;
    if (std::filesystem::exists(file, ec) || ec) return;
    auto text = MenuUI::StarterVehicle().ToJson();
    if (!text.ok()) return;
    if (auto failed = AtomicFile::Write(file, text.value()))
        Log::Error("the starter vehicle could not be written: " + *failed);
    else
        Log::Info("no vehicle file yet: the battle takes the starter vehicle");
}

// Starting a battle scene from the command line chooses its mode, as the garage's mode
// buttons do: the result routine reads it ("typeGame") for statistics and the derby level.
void RecordModeOf(const std::string& scene) {
    if (online) {
        PlayerPrefs::SetInt(keys::typeGame, ModeLauncher::TypeGameOf(Mode::Online));
        return;
    }
    for (Mode mode : {Mode::Map, Mode::Derby, Mode::Mirror})
        if (scene == ModeLauncher::SceneOf(mode))
            PlayerPrefs::SetInt(keys::typeGame, ModeLauncher::TypeGameOf(mode));
}

// Where every vehicle stands at the end, to the bit: a replay must put each one back there.
nlohmann::json VehiclePlacements() {
    nlohmann::json list = nlohmann::json::array();
    World* world = World::current();
    if (!world) return list;
    auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    for (VehicleController* v : world->FindObjectsOfType<VehicleController>()) {
        const Vector3 p = v->transform()->position();
        const Quaternion q = v->transform()->rotation();
        list.push_back(
            {{"name", v->gameObject()->name()},
             {"player", v->IsPlayerVehicle()},
             {"blocks", v->blocks().count()},
             {"position", {p.x, p.y, p.z}},
             {"bits", {bits(p.x), bits(p.y), bits(p.z), bits(q.x), bits(q.y), bits(q.z), bits(q.w)}}});
    }
    return list;
}

// What an autoplay run (or a replay) came to.
void AddBattleOutcome(nlohmann::json& j, const RunSummary& s) {
    const BattleRecord& b = BattleRecord::Current();
    j["outcome"] = b.Outcome();
    j["destroyed"] = b.destroyed;
    j["damage"] = b.damage;
    j["blocksShotDown"] = b.blocksShotDown;
    j["moneyPaid"] = b.moneyPaid;
    j["levelAIBefore"] = b.levelAIBefore;
    j["levelAIAfter"] = PlayerPrefs::GetInt(keys::levelAI);
    j["vehicles"] = VehiclePlacements();
    j["simSeconds"] = s.simulatedSeconds;
    j["wallSeconds"] = s.wallSeconds;
}

// --report: one JSON object about the run, written whole or not at all.
void WriteReport(const AppOptions& options, const RunSummary& s, int exitCode) {
    if (options.report.empty()) return;
    nlohmann::json j = {{"scene", SceneManager::GetActiveScene().name()},
                        {"frames", s.frames},
                        {"simulatedSeconds", s.simulatedSeconds},
                        {"wallSeconds", s.wallSeconds},
                        {"exitCode", exitCode}};
    if (options.seed) j["seed"] = *options.seed;
    // A replay's money and level are what the battle came to; none of it was stored.
    if (!options.replay.empty()) j["replay"] = options.replay;
    if (options.autoplay || !options.replay.empty()) AddBattleOutcome(j, s);
    if (online) online->AddToReport(j, static_cast<double>(s.frames), s.wallSeconds);
    std::filesystem::path path = options.report;
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << j.dump(2) << '\n';
        if (!out) {
            Log::Error("report " + options.report + ": cannot be written");
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) Log::Error("report " + options.report + ": " + ec.message());
}

int RunScript(World& world, const AppOptions& options, Frontend* frontend) {
    ScriptRunner runner(world, std::cout, static_cast<float>(options.frameTime));
    RegisterSceneScriptCommands(runner);
    if (frontend) {
        runner.SetAfterFrame([&] {
            frontend->PollEvents();
            frontend->Render(world);
        });
        runner.SetScreenshotWriter([&](const std::string& path) { return frontend->SaveScreenshot(path); });
    }
    RunSummary s;
    const long long startFrame = Time::frameCount;
    const double startTime = Time::time;
    const auto start = std::chrono::steady_clock::now();
    ScriptResult r = runner.RunFile(options.script);
    s.frames = Time::frameCount - startFrame;
    s.simulatedSeconds = Time::time - startTime;
    s.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << (r.ok ? "script ok: " : "script failed: ") << r.commands << " commands" << std::endl;
    WriteReport(options, s, r.ok ? 0 : 1);
    return r.ok ? 0 : 1;
}

int RunHeadless(World& world, const AppOptions& options) {
    if (!options.script.empty()) {
        return RunScript(world, options, nullptr);
    }
    RunSummary s = RunLoop(world, LimitsOf(options, options.replay.empty()));
    std::cout << FormatSummary(s) << std::endl;
    WriteReport(options, s, 0);
    return 0;
}
}  // namespace

int RunGame(const AppOptions& options) {
    RegisterGameScenes();
    std::optional<ReplayData> replay;
    if (!options.replay.empty()) {
        // The data folder decides nothing of a replay, but the catalogue checksum needs the assets.
        auto read = replay_folder::Load(options.replay);
        std::string refused = read ? read->MismatchWithThisBuild() : read.error();
        if (!refused.empty()) {
            Log::Error("replay " + options.replay + ": " + refused);
            return 1;
        }
        replay = std::move(read).TakeOptional();
    }
    const std::string defaultScene = options.connect.empty() ? "garage" : "netScene";
    const std::string firstScene = replay                  ? replay->scene
                                   : options.scene.empty() ? defaultScene
                                                           : options.scene;
    if (!SceneManager::HasScene(firstScene)) {
        std::string known;
        for (const std::string& name : SceneManager::SceneNames())
            known += (known.empty() ? "" : ", ") + name;
        std::cerr << "blockbrawl: unknown scene: " << firstScene << " (scenes: " << known << ")" << std::endl;
        return 1;
    }
    if (options.freshData) {
        if (options.dataDir.empty()) {
            std::cerr << "blockbrawl: --fresh-data needs --data-dir" << std::endl;
            return 2;
        }
        if (auto refused = EmptyGameDataFolder(options.dataDir, options.report)) {
            std::cerr << "blockbrawl: --fresh-data: " << *refused << std::endl;
            return 1;
        }
    }
    PlatformOptions platform;
    platform.dataDir = options.dataDir;
    platform.language = options.lang;
    platform.touch = options.touch;
    Platform::Configure(platform);
    for (const std::string& refused : ServiceSettings::ApplyCommandLine(options.extra))
        std::cerr << "blockbrawl: " << refused << std::endl;
    for (const std::string& refused : opponents::OpponentSettings::ApplyCommandLine(options.extra))
        std::cerr << "blockbrawl: " << refused << std::endl;
    for (const std::string& refused : GameServerSettings::ApplyCommandLine(options.extra))
        std::cerr << "blockbrawl: " << refused << std::endl;
    for (const std::string& refused : WebServiceSettings::ApplyCommandLine(options.extra))
        std::cerr << "blockbrawl: " << refused << std::endl;
    Input::SetTouchSupported(options.touch);
    // A list file is the operator's own choice; otherwise the web service's directory, when named.
    if (!options.servers.empty())
        ServerListSource::Use(std::make_unique<ServerListFile>(options.servers));
    else if (WebServiceSettings::configured)
        ServerListSource::Use(std::make_unique<WebServerList>());
    Log::SetFile((Platform::persistentDataPath() / "log.txt").string());

    // A replay keeps nothing: the store file is not even opened.
    std::unique_ptr<PrefsStore> store =
        replay ? PrefsStore::InMemory()
               : PrefsStore::Open(Platform::persistentDataPath() / PlayerPrefs::kStoreFileName);
    PlayerPrefs::Use(store.get());
    if (!replay && firstScene != "garage") GiveStarterVehicleBeforeFirstStart();
    // Without --seed every launch draws anew (tasks, loot); a replay sets its own state later.
    Random::InitState(options.seed ? *options.seed : Random::SystemSeed());

    // Headless runs get the clips too, for their lengths matter to the rules, but nothing is
    // synthesised for them that nobody hears.
    SoundSynth::RegisterAll(options.headless ? SoundSynth::Samples::LengthsOnly
                                             : SoundSynth::Samples::Synthesised);
    RegisterCombatEffects();
    int code = 0;
    {
        World world;
        ApplyRenderOptions(options);  // --gles, --quality: before any front end is made
        // Every scene's options apply the stored level: --quality picks it as the options
        // screen does, or the stored one would undo it at the first scene.
        if (options.quality && !replay) PlayerPrefs::SetInt(keys::QualityGraphics, *options.quality);
        const int width = replay ? replay->screenWidth : options.width;
        const int height = replay ? replay->screenHeight : options.height;
        if (replay) {
            Screen::SetSize(width, height);  // the window opens at this size too
            ReplaySession::Get().Play(std::move(*replay));
        }
        std::unique_ptr<OnlineSession> session;
        if (!options.connect.empty() && !replay) {
            session = std::make_unique<OnlineSession>(world, options);
            online = session.get();
        }
        if (!replay) RecordModeOf(firstScene);
        world.LoadSceneNow(firstScene);
        if (options.autoplay && !replay) AutoplayPilot::Place();  // a replay places the recorded pilot
        if (!options.screenshot.empty()) {
            code = TakeScreenshot(world, options.screenshot, options.frames.value_or(3), options.width,
                                  options.height, static_cast<float>(options.frameTime), DrawBlockIcons);
            ReleaseIconRenderer();
        } else if (options.headless) {
            code = RunHeadless(world, options);
        } else {
            FrontendOptions fo;
            fo.width = width;
            fo.height = height;
            fo.fullscreen = options.fullscreen;
            fo.touch = options.touch;
            std::unique_ptr<Frontend> frontend = MakeFrontend(fo);
            if (!frontend && !options.script.empty()) {
                // No display: a script still draws offscreen, so its screenshots work.
                fo.offscreen = true;
                frontend = MakeFrontend(fo);
            }
            if (frontend) {
                DrawBlockIcons();
                if (auto audio = MakeAudioBackend()) AudioBackend::Set(audio);
            }
            if (!frontend) {
                std::cout << "blockbrawl: no display could be opened; running headless" << std::endl;
                code = RunHeadless(world, options);
            } else if (!options.script.empty()) {
                code = RunScript(world, options, frontend.get());
                ReleaseIconRenderer();
                frontend->Shutdown();
            } else {
                RunSummary s = RunWithWindow(world, *frontend, LimitsOf(options, false));
                std::cout << FormatSummary(s) << std::endl;
                WriteReport(options, s, 0);
                ReleaseIconRenderer();
                frontend->Shutdown();
            }
        }
        ReplaySession::Get().Finish();  // a battle still running when the run ends is kept too
        online = nullptr;
        session.reset();  // leaves the server before the world goes
    }
    AudioBackend::Set(nullptr);  // the device closes after the last source is gone
    PlayerPrefs::Save();
    PlayerPrefs::Use(nullptr);
    return code;
}

}  // namespace game
