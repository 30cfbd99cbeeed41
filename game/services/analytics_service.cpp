/*
 * Moves events from a locked queue to a file and on to an upload address. Log fills queue_ under
 * mutex_; the worker's Run takes the whole queue at once, has WriteLines append it and copy the
 * lines to unsent_, and lets Upload send those in batches. unsent_ and the retry times have no
 * lock because only the worker uses them, until the destructor has joined it and calls
 * SavePending. LoadPending fills unsent_ from the previous run before Run begins, so older lines
 * are sent first.
 */
#include "game/services/analytics_service.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/net/http_client.h"

namespace game {

namespace {
// The steady clock does not jump when the device's time is changed, so the intervals measured with
// it hold.
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

AnalyticsService::AnalyticsService(Options options) : options_(std::move(options)) {}

AnalyticsService::~AnalyticsService() {
    {
        // stoppedAt_ is what Send watches to limit its wait. stop_ is set under the mutex so that
        // the worker cannot miss it between testing its condition and going to sleep.
        std::lock_guard lock(mutex_);
        stop_ = true;
        stoppedAt_ = SteadySeconds();
    }
    wake_.notify_all();
    if (worker_.joinable()) {
        worker_.join();
        // Must follow the join: before it, the worker may still be changing unsent_.
        SavePending();
    }
}

// A second call does nothing while the worker exists. The folder is made on the worker to keep
// disk work off the caller's thread, and a failure is only reported: the worker goes on to its
// loop either way.
void AnalyticsService::Start(std::function<void(bool)> onChecked) {
    if (worker_.joinable()) return;
    worker_ = std::thread([this, onChecked = std::move(onChecked)] {
        std::error_code ec;
        const auto folder = options_.file.parent_path();
        if (!folder.empty()) std::filesystem::create_directories(folder, ec);
        const bool usable = !ec;
        if (!usable) engine::Log::Warning("Аналитика: папка не создана: " + ec.message());
        if (onChecked) onChecked(usable);
        LoadPending();
        Run();
    });
}

void AnalyticsService::Log(AnalyticsEvent event) {
    {
        std::lock_guard lock(mutex_);
        // With maxQueued at 1024, the 1025th waiting event pushes out the first. Events logged
        // before Start simply wait here.
        if (queue_.size() >= options_.maxQueued) {
            queue_.pop_front();
            ++doneCount_;  // a dropped event counts as handled for Flush
            ++dropped_;
        }
        queue_.push_back(std::move(event));
        ++queuedCount_;
    }
    wake_.notify_one();
}

bool AnalyticsService::Flush(double timeoutSeconds) {
    std::unique_lock lock(mutex_);
    if (!worker_.joinable()) return false;
    // The counts work as serial numbers: with 10 queued and 7 done, the wait lasts until
    // doneCount_ reaches 10. Events logged during the wait do not raise the target, but the flush
    // request is cleared only once the queue is found empty.
    const uint64_t target = queuedCount_;
    flushRequested_ = true;
    wake_.notify_one();
    return flushed_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                             [&] { return doneCount_ >= target && !flushRequested_; });
}

std::string AnalyticsService::ToJsonLine(const AnalyticsEvent& event) {
    nlohmann::json j = {
        {"name", event.name}, {"parameter", event.parameter}, {"value", event.value}, {"time", event.time}};
    // Invalid UTF-8 in a name cannot make the line unreadable.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::filesystem::path AnalyticsService::previousFile() const {
    std::filesystem::path p = options_.file;
    // The mark goes before the extension: events.jsonl becomes events.1.jsonl, and
    // events.pending.jsonl for the pending file.
    p.replace_extension(".1" + options_.file.extension().string());
    return p;
}

std::filesystem::path AnalyticsService::pendingFile() const {
    std::filesystem::path p = options_.file;
    p.replace_extension(".pending" + options_.file.extension().string());
    return p;
}

// Lines a closed run could not upload go first; without an address they stay in the file only.
// The file is read in blocks with a bound per line and in total: it may be anything by now.
void AnalyticsService::LoadPending() {
    std::error_code ec;
    if (options_.uploadUrl.empty() || !std::filesystem::exists(pendingFile(), ec)) return;
    // The extra byte per line is its newline. With the default 4096 lines of at most 4096 bytes
    // this comes to 4096 * 4097 = 16,781,312 bytes.
    const uintmax_t most = static_cast<uintmax_t>(options_.maxUnsent) * (kMaxPendingLineBytes + 1);
    const uintmax_t size = std::filesystem::file_size(pendingFile(), ec);
    if (!ec && size > most)
        engine::Log::Warning("Аналитика: файл неотправленных событий больше " + std::to_string(most) +
                             " байт, прочитано только начало");
    std::ifstream in(pendingFile(), std::ios::binary);
    std::string line, block(64 * 1024, '\0');
    bool oversized = false;
    size_t droppedLines = 0;
    uintmax_t read = 0;
    // Keeps a finished line only if it parses as JSON, so a half-written one is not uploaded. Both
    // line and oversized are reset here, ready for the next line.
    auto endLine = [&] {
        if (oversized)
            ++droppedLines;
        else if (!line.empty() && unsent_.size() < options_.maxUnsent && nlohmann::json::accept(line))
            unsent_.push_back(line);
        line.clear();
        oversized = false;
    };
    while (in && read < most && unsent_.size() < options_.maxUnsent) {
        in.read(block.data(), static_cast<std::streamsize>(std::min<uintmax_t>(block.size(), most - read)));
        const auto got = static_cast<size_t>(in.gcount());
        read += got;
        for (size_t i = 0; i < got; ++i) {
            if (block[i] == '\n') {
                endLine();
            } else if (!oversized && line.size() < kMaxPendingLineBytes) {
                line += block[i];
            } else if (!oversized) {
                // A line of exactly 4096 bytes is kept. One byte more empties it, and the rest is
                // skipped up to the newline, so memory stays bounded.
                oversized = true;
                line.clear();
            }
        }
    }
    // eof is set only when a read ran past the end of the file. When the loop stopped at a bound
    // instead, the unfinished line is a fragment and is left out.
    if (!in.bad() && in.eof()) endLine();  // the last line may have no newline
    in.close();
    if (droppedLines > 0)
        engine::Log::Warning("Аналитика: отброшено строк длиннее " + std::to_string(kMaxPendingLineBytes) +
                             " байт: " + std::to_string(droppedLines));
    // The lines are in unsent_ now; leaving the file would load and send them again on the next
    // run. SavePending writes a new one if some remain.
    std::filesystem::remove(pendingFile(), ec);
}

void AnalyticsService::SavePending() {
    std::error_code ec;
    if (unsent_.empty()) return;
    // Written beside the target and renamed, so a write that fails half-way never stands in for
    // the pending file.
    std::filesystem::path temp = pendingFile();
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc | std::ios::binary);
        for (const std::string& line : unsent_) out << line << '\n';
        // Flushing first brings buffered write errors to light before the stream is tested.
        out.flush();
        if (!out) {
            std::filesystem::remove(temp, ec);
            engine::Log::Warning("Аналитика: неотправленные события не сохранены");
            return;
        }
    }
    std::filesystem::rename(temp, pendingFile(), ec);
    if (ec) std::filesystem::remove(temp, ec);
}

void AnalyticsService::Run() {
    nextUploadAt_ = SteadySeconds() + options_.uploadIntervalSeconds;
    std::unique_lock lock(mutex_);
    while (true) {
        // With nothing to upload the hour is only an idle limit, since events, a flush or the stop
        // wake the worker. Otherwise it sleeps until the next upload: 12 seconds if that is 12
        // seconds away, none if it is overdue.
        const auto waitFor = std::chrono::duration<double>(
            options_.uploadUrl.empty() || unsent_.empty() ? 3600.0
                                                          : std::max(0.0, nextUploadAt_ - SteadySeconds()));
        wake_.wait_for(lock, waitFor, [&] { return stop_ || flushRequested_ || !queue_.empty(); });
        std::vector<AnalyticsEvent> batch(std::make_move_iterator(queue_.begin()),
                                          std::make_move_iterator(queue_.end()));
        queue_.clear();
        // Both flags are copied under the same lock as the batch, so this pass acts on one
        // consistent state. A request made later is seen on the next pass.
        const bool flushing = flushRequested_;
        const bool stopping = stop_;
        lock.unlock();

        if (!batch.empty()) WriteLines(batch);
        // No upload on the way out: a slow server must not hold the game's exit.
        if (!stopping && UploadDue(flushing)) Upload();

        lock.lock();
        // Counted only after the write and the upload attempt, because Flush promises both to its
        // caller.
        doneCount_ += batch.size();
        if (flushing && queue_.empty()) {
            flushRequested_ = false;
            flushed_.notify_all();
        }
        // Events may have been queued while the lock was released, so the worker leaves only when
        // the queue is empty.
        if (stopping && queue_.empty()) return;
    }
}

void AnalyticsService::WriteLines(const std::vector<AnalyticsEvent>& events) {
    std::error_code ec;
    // The size is read from disk once per batch and then tracked by hand, as the lines gathered in
    // chunk are not in the file yet.
    uintmax_t size = std::filesystem::file_size(options_.file, ec);
    if (ec) size = 0;
    std::string chunk;
    auto write = [&] {
        if (chunk.empty()) return;
        std::ofstream out(options_.file, std::ios::app | std::ios::binary);
        out << chunk;
        out.flush();
        if (!out) engine::Log::Warning("Аналитика: файл не записан: " + options_.file.string());
        chunk.clear();
    };
    for (const AnalyticsEvent& e : events) {
        std::string line = ToJsonLine(e);
        // The file turns over before a line would take it past its bound.
        if (size + line.size() + 1 > options_.maxFileBytes && size > 0) {
            write();
            TurnOver();
            size = 0;
        }
        chunk += line;
        chunk += '\n';
        size += line.size() + 1;
        if (!options_.uploadUrl.empty()) {
            if (unsent_.size() >= options_.maxUnsent) {
                unsent_.pop_front();
                ++dropped_;
            }
            unsent_.push_back(std::move(line));
        }
    }
    write();
}

void AnalyticsService::TurnOver() {
    std::error_code ec;
    std::filesystem::rename(options_.file, previousFile(), ec);
    // If the file cannot be moved aside it is deleted, since otherwise it would grow past its
    // bound.
    if (ec) std::filesystem::remove(options_.file, ec);
}

bool AnalyticsService::UploadDue(bool flushing) const {
    if (options_.uploadUrl.empty() || unsent_.empty()) return false;
    // A flush ignores both the interval and the rest after a failure, because its caller is
    // waiting for one attempt.
    if (flushing) return true;
    // A full batch goes at once, unless the last try failed and the service is given a rest.
    if (unsent_.size() >= options_.batchSize && retryDelay_ <= 0) return true;
    return SteadySeconds() >= nextUploadAt_;
}

// Sends until nothing is left: 120 lines with a batch size of 50 go as 50, 50 and 20. A batch is
// erased only after a good answer, so one whose answer was lost is sent again.
void AnalyticsService::Upload() {
    while (!unsent_.empty()) {
        const size_t count = std::min(options_.batchSize, unsent_.size());
        std::string body;
        for (size_t i = 0; i < count; ++i) body += unsent_[i] + "\n";
        std::optional<engine::HttpResponse> r = Send(body);
        if (!r) return;  // the game is closing: the batch stays pending
        if (!r->ok()) {
            // With the defaults, repeated failures wait 30, 60, 120, 240, 480 and then 600
            // seconds; one success sets the delay back to 0.
            retryDelay_ = retryDelay_ <= 0 ? options_.retryAfterFailureSeconds
                                           : std::min(retryDelay_ * 2, kMaxRetrySeconds);
            nextUploadAt_ = SteadySeconds() + retryDelay_;
            engine::Log::Warning("Аналитика: отправка не удалась: " + r->error);
            return;
        }
        unsent_.erase(unsent_.begin(), unsent_.begin() + static_cast<long>(count));
        uploaded_ += count;
        retryDelay_ = 0;
    }
    nextUploadAt_ = SteadySeconds() + options_.uploadIntervalSeconds;
}

std::optional<engine::HttpResponse> AnalyticsService::Send(const std::string& body) {
    // The helper owns everything it touches, so it may outlive the service at exit.
    struct InFlight {
        std::mutex mutex;
        std::condition_variable done;
        std::optional<engine::HttpResponse> response;
    };
    auto flight = std::make_shared<InFlight>();
    try {
        std::thread([flight, http = options_.http, url = options_.uploadUrl, body] {
            engine::HttpResponse r = engine::HttpClient::Perform(http, "POST", url, body, kContentType);
            std::lock_guard lock(flight->mutex);
            flight->response = std::move(r);
            flight->done.notify_all();
        }).detach();
    } catch (const std::system_error& e) {
        // A thread that cannot be started is handed back as a response with an error text, not as
        // nullopt, which would mean that the game is closing.
        engine::HttpResponse failed;
        failed.error = std::string("no thread for the upload: ") + e.what();
        return failed;
    }
    std::unique_lock lock(flight->mutex);
    // The destructor does not signal this condition, so the wait wakes every 50 ms to look at
    // stoppedAt_. While the service runs there is no limit here on how long the answer may take.
    while (!flight->done.wait_for(lock, std::chrono::milliseconds(50),
                                  [&] { return flight->response.has_value(); })) {
        const double stopped = stoppedAt_.load();
        if (stopped > 0 && SteadySeconds() - stopped >= kExitWaitSeconds) {
            engine::Log::Warning(
                "Аналитика: отправка не дождалась ответа до выхода, события остаются на потом");
            return std::nullopt;
        }
    }
    return std::move(flight->response);
}

}  // namespace game
