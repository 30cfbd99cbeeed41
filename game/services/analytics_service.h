#pragma once
// The game's own analytics layer: events are appended as JSON lines
// {"name":…,"parameter":…,"value":…,"time":"2024-03-05 14:07:09Z"} to a file in the data
// folder and, when an upload address is set, posted to it in batches. A worker thread does
// every write and request; Log() only queues, so the main thread never waits on a disk or
// a network. The queue, the upload batch and the file are bounded: beyond a bound the oldest
// events go (and are counted), the file turns over into one previous file. Events not yet
// uploaded when the game closes wait in a pending file for the next run.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/http_response.h"
#include "engine/net/http_settings.h"

namespace game {

struct AnalyticsEvent {
    std::string name;
    std::string parameter;
    int value = 0;
    std::string time;  // UTC, universal sortable form
};

class AnalyticsService {
public:
    struct Options {
        std::filesystem::path file;  // the JSON-lines file; its folder is made when missing
        std::string uploadUrl;       // empty: file only
        size_t maxQueued = 1024;     // events waiting for the worker
        size_t maxUnsent = 4096;     // events written but not yet uploaded
        uintmax_t maxFileBytes = 1u << 20;
        size_t batchSize = 50;                 // events per upload
        double uploadIntervalSeconds = 30;     // a partial batch goes after this long
        double retryAfterFailureSeconds = 30;  // doubled per failure up to kMaxRetrySeconds
        engine::HttpSettings http;
    };
    static constexpr double kMaxRetrySeconds = 600;
    static constexpr const char* kContentType = "application/x-ndjson";
    static constexpr size_t kMaxPendingLineBytes = 4096;  // a pending line longer is no event of ours
    static constexpr double kExitWaitSeconds = 1;         // the most an upload in flight holds the exit

    explicit AnalyticsService(Options options);
    // Writes what is queued, then stops. An upload in flight is waited for kExitWaitSeconds at
    // most; what the service has not confirmed by then stays pending for the next run.
    ~AnalyticsService();
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    // Starts the worker. It first checks that the file's folder can be written; when that
    // check ends, whatever its result, onChecked runs on the worker thread.
    void Start(std::function<void(bool usable)> onChecked = {});
    // Queues one event; never blocks on I/O.
    void Log(AnalyticsEvent event);
    // Waits until everything queued before the call is written and, with an upload address,
    // one upload of it was tried; false on time-out. For tests and shutdown paths.
    bool Flush(double timeoutSeconds = 10);

    // One JSON line (without the newline).
    static std::string ToJsonLine(const AnalyticsEvent& event);

    size_t droppedEvents() const { return dropped_.load(); }
    size_t uploadedEvents() const { return uploaded_.load(); }
    std::filesystem::path previousFile() const;
    std::filesystem::path pendingFile() const;

private:
    void Run();
    void LoadPending();
    void SavePending();
    void WriteLines(const std::vector<AnalyticsEvent>& events);
    void TurnOver();
    bool UploadDue(bool flushing) const;
    void Upload();
    // One request on a helper thread of its own; nothing when the service is stopping and the
    // answer did not come within kExitWaitSeconds of the stop.
    std::optional<engine::HttpResponse> Send(const std::string& body);

    Options options_;
    std::mutex mutex_;
    std::condition_variable wake_, flushed_;
    std::deque<AnalyticsEvent> queue_;
    uint64_t queuedCount_ = 0, doneCount_ = 0;  // event serials, for Flush
    bool flushRequested_ = false;
    bool stop_ = false;
    std::atomic<double> stoppedAt_{0};  // steady seconds; 0 while running
    std::thread worker_;
    // Worker-only state.
    std::deque<std::string> unsent_;  // JSON lines
    double nextUploadAt_ = 0;         // steady seconds
    double retryDelay_ = 0;
    std::atomic<size_t> dropped_{0}, uploaded_{0};
};

}  // namespace game
