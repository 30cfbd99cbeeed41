#include "servers/game_server/directory_heartbeat.h"

#include "engine/core/log.h"
#include "engine/net/http_client.h"

namespace game {

namespace {
// The directory's answer goes into a log line: printable bytes only, and not many.
std::string Printable(const std::string& text) {
    std::string out = text.substr(0, 120);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}
}  // namespace

DirectoryHeartbeat::DirectoryHeartbeat(DirectoryListing listing, double intervalSeconds)
    : listing_(std::move(listing)), interval_(intervalSeconds) {
    while (!listing_.directoryUrl.empty() && listing_.directoryUrl.back() == '/')
        listing_.directoryUrl.pop_back();
    // Short enough that one beat is over before the next is due.
    http_.connectTimeout = 3;
    http_.readTimeout = 3;
    http_.writeTimeout = 3;
    http_.totalTimeout = 4;
    http_.maxBodyBytes = 4096;
    http_.maxRedirects = 0;
    http_.verifyCertificates = true;
    http_.extraCaFile = listing_.caFile;
}

DirectoryHeartbeat::~DirectoryHeartbeat() {
    Stop();
}

void DirectoryHeartbeat::Start() {
    thread_ = std::thread([this] { Run(); });
}

void DirectoryHeartbeat::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void DirectoryHeartbeat::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        lock.unlock();
        BeatOnce();
        lock.lock();
        wake_.wait_for(lock, std::chrono::duration<double>(interval_), [&] { return stopping_; });
    }
}

engine::HttpResponse DirectoryHeartbeat::BeatOnce() {
    const engine::FormFields fields = {
        {"name", listing_.name},
        {"address", listing_.publicAddress},
        {"port", std::to_string(listing_.port)},
        {"players", std::to_string(players_.load())},
        {"max", std::to_string(listing_.maxPlayers)},
        {"version", listing_.version},
    };
    engine::HttpResponse r = engine::HttpClient::Perform(
        http_, "POST", listing_.directoryUrl + "/directory/heartbeat", engine::FormEncode(fields),
        "application/x-www-form-urlencoded", {{"X-Directory-Token", listing_.token}});
    Report(r);
    return r;
}

void DirectoryHeartbeat::Report(const engine::HttpResponse& r) {
    std::string outcome;
    if (r.ok() && r.body == "ok")
        outcome = "listed in the directory " + listing_.directoryUrl + " as \"" + listing_.name + "\"";
    else if (r.networkError())
        outcome = "directory " + listing_.directoryUrl + " cannot be reached: " + r.error;
    else
        outcome = "directory " + listing_.directoryUrl +
                  " refused the heartbeat: " + std::to_string(r.status) + " " + Printable(r.body);
    if (outcome == lastOutcome_) return;
    lastOutcome_ = outcome;
    if (r.ok() && r.body == "ok")
        engine::Log::Info(outcome);
    else
        engine::Log::Warning(outcome);
}

}  // namespace game
