// blockbrawl-server: the real-time battle server. Headless: no window, no sound.
#include <sys/resource.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "engine/app/headless_loop.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/net/local_services.h"
#include "engine/net/network_manager.h"
#include "engine/prefs/player_prefs.h"
#include "game/combat/weapon_maker.h"
#include "game/online/game_version.h"
#include "game/online/online_vehicle_template.h"
#include "game/online/sync_vehicle_server.h"
#include "game/scenes/net_scene.h"
#include "servers/game_server/directory_heartbeat.h"
#include "servers/game_server/server_options.h"
#include "servers/game_server/server_report.h"
#include "servers/game_server/vehicle_update_meter.h"
#include "servers/game_server/vehicle_command_rules.h"

using namespace engine;
using namespace game;

namespace {
constexpr double kTickSeconds = 1.0 / 30.0;  // the server's frame: receive, apply, send
// Set by the signal handler and polled by the loop's keepGoing below. The handler can interrupt
// the program at any point, so it does nothing but set this flag.
std::atomic<bool> stopRequested{false};

void OnStopSignal(int) {
    stopRequested = true;
}

// The directory token's first line, or nothing.
std::optional<std::string> ReadToken(const std::string& path) {
    std::ifstream in(path);
    std::string token;
    // An unreadable or empty file counts as no token. Spaces and carriage returns are cut from the
    // end only, so "abc \r" becomes "abc", while a leading space stays part of the token.
    if (!in || !std::getline(in, token)) return std::nullopt;
    while (!token.empty() && (token.back() == '\r' || token.back() == ' ')) token.pop_back();
    if (token.empty()) return std::nullopt;
    return token;
}

// User plus system time of the whole process since it started, all threads together. The figure is
// a running total, so callers take the difference of two readings.
double CpuSeconds() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
           static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}
}  // namespace

int main(int argc, char** argv) {
    ServerOptionsResult parsed = ParseServerOptions(argc, argv);
    // Exit code 2 means a bad command line, 1 a failure at run time. The error is tested before
    // --help, so "--help" followed by an unknown argument still ends here.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "blockbrawl-server: %s\n%s", parsed.error.c_str(), ServerUsage().c_str());
        return 2;
    }
    const ServerOptions& o = parsed.options;
    if (o.help) {
        std::fputs(ServerUsage().c_str(), stdout);
        return 0;
    }
    // Installed before the server starts, so a stop signal during start-up is remembered and ends
    // the loop when it first asks. With SIGPIPE ignored, writing to a closed connection returns an
    // error instead of ending the process.
    std::signal(SIGTERM, OnStopSignal);
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGPIPE, SIG_IGN);

    PlayerPrefs::UseInMemory();
    SceneManager::RegisterScene("netScene", 4, BuildNetScene);
    OnlineVehicleTemplate::Register();
    InstallWeapons();  // vehicles built here carry the same weapon blocks as the players'
    // Declared outside the block below so that it outlives the world and the network, which reach
    // it through the pointer set here. Every way out of main after this point resets that pointer
    // with Use(nullptr).
    VehicleCommandRules rules;
    SyncVehicleServer::Use(&rules);
    Log::Info("one hit deals at most " + std::to_string(rules.hitBound().damage) + " (" +
              rules.hitBound().weapon + ")");

    int code = 0;
    {
        // The order of declaration matters: heartbeat, meter, network and world are destroyed in
        // reverse, each before what it was built on.
        World world;
        NetworkManager net(world);
        net.playerTemplate = OnlineVehicleTemplate::kPath;
        const std::string required = o.gameVersion;
        net.judgeGameVersion = [required](const std::string& client) {
            return GameVersion::Refusal(client, required);
        };
        NetServerSettings settings;
        settings.bindAddress = o.bind;
        settings.port = o.port;
        settings.maxPlayers = o.maxPlayers;
        std::string error;
        if (!net.StartServer(settings, error)) {
            std::fprintf(stderr, "blockbrawl-server: %s\n", error.c_str());
            SyncVehicleServer::Use(nullptr);
            return 1;
        }
        // Prints the port really in use, which differs from the option when that was 0. std::endl
        // flushes, so a program reading this through a pipe learns the port at once.
        std::cout << "listening on " << net.port() << std::endl;
        VehicleUpdateMeter meter(world, net);

        std::unique_ptr<DirectoryHeartbeat> heartbeat;
        if (!o.name.empty()) {
            const std::string tokenFile = o.directoryTokenFile.empty()
                                              ? engine::LocalServices::DirectoryTokenFile()
                                              : o.directoryTokenFile;
            // The server is already listening here, so a missing token has to stop the network
            // before main returns.
            const auto token = ReadToken(tokenFile);
            if (!token) {
                std::fprintf(stderr, "blockbrawl-server: no directory token in %s\n", tokenFile.c_str());
                net.Stop("the server is shutting down");
                SyncVehicleServer::Use(nullptr);
                return 1;
            }
            DirectoryListing listing;
            listing.directoryUrl = o.directoryUrl;
            listing.name = o.name;
            listing.publicAddress = o.publicAddress;
            listing.port = net.port();
            listing.maxPlayers = o.maxPlayers;
            listing.version = o.gameVersion;
            listing.token = *token;
            listing.caFile = o.caFile.empty() ? engine::LocalServices::CertificateFile() : o.caFile;
            heartbeat = std::make_unique<DirectoryHeartbeat>(listing);
            heartbeat->Start();
        }

        LoopLimits limits;
        limits.frameTime = kTickSeconds;
        limits.realTime = true;
        // Without --seconds the loop keeps its own default limit.
        if (o.seconds) limits.seconds = *o.seconds;
        // Each time the loop asks whether to go on, the directory listing also gets the current
        // player count. The captures are references, which hold because the loop runs inside this
        // block.
        limits.keepGoing = [&] {
            if (heartbeat) heartbeat->SetPlayers(net.playerCount());
            return !stopRequested.load();
        };
        // Measured around the loop alone, so start-up work is not counted and the figure fits the
        // loop's wall-clock seconds.
        const double cpuBefore = CpuSeconds();
        RunSummary s = RunLoop(world, limits);
        const double cpu = CpuSeconds() - cpuBefore;
        Log::Info(stopRequested ? "stopping: asked to" : "stopping: time is up");
        // Stopped in the reverse order of their start: the listing first, then the network.
        if (heartbeat) heartbeat->Stop();
        net.Stop("the server is shutting down");
        // One copy taken after the stop, so the printed line and the report show the same final
        // figures.
        const NetStats stats = net.stats();
        std::cout << "stopped: " << stats.playersSeen << " players seen, " << stats.commandsRejected
                  << " commands refused, " << stats.clientsDisconnected << " clients disconnected" << std::endl;
        // Written while the meter still exists. A failed report changes only the exit code; the
        // clean-up below still runs.
        if (!o.report.empty() && !WriteServerReport(o.report, stats, rules, meter, s.wallSeconds, cpu)) code = 1;
    }
    SyncVehicleServer::Use(nullptr);
    PlayerPrefs::Use(nullptr);
    return code;
}
