#pragma once
// Keeps a game server listed in the web service's directory: a form post to
// "directory/heartbeat" at start and every 5 s with the player count, over HTTPS that must
// verify, with the directory's token in a header (never logged). A refusal or an unreachable
// directory is logged once, when it starts, not every 5 s.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "engine/net/http_response.h"
#include "engine/net/http_settings.h"

namespace game {

struct DirectoryListing {
    std::string directoryUrl;   // base address of the web service
    std::string name;           // shown in the games' server list
    std::string publicAddress;  // the address players connect to
    int port = 0;
    int maxPlayers = 0;
    std::string version;
    std::string token;
    std::string caFile;  // trusted besides the system's certificates
};

class DirectoryHeartbeat {
public:
    static constexpr double kIntervalSeconds = 5;

    explicit DirectoryHeartbeat(DirectoryListing listing, double intervalSeconds = kIntervalSeconds);
    ~DirectoryHeartbeat();
    void Start();
    void Stop();
    void SetPlayers(int players) { players_ = players; }

    // One heartbeat, blocking; the outcome's log line is written only when it differs from
    // the last one's.
    engine::HttpResponse BeatOnce();

private:
    void Run();
    void Report(const engine::HttpResponse& r);

    DirectoryListing listing_;
    double interval_;
    engine::HttpSettings http_;
    std::atomic<int> players_{0};
    std::string lastOutcome_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace game
