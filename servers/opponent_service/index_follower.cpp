/*
 * Feeds the index from the database through the worker queue, remembering the highest revision
 * read in seen_. LoadAll does the first read and waits for it; Start then begins a loop in which
 * the timer posts a poll and the poll arms the timer again.
 */
#include "servers/opponent_service/index_follower.h"

#include <algorithm>
#include <future>

#include "engine/core/log.h"

namespace servers {

IndexFollower::IndexFollower(asio::io_context& io, DatabaseWorkers& workers, OpponentIndex& index)
    : timer_(io), workers_(workers), index_(index) {}

bool IndexFollower::LoadAll(std::string& error) {
    std::promise<std::optional<std::string>> done;
    // Capturing by reference works because LoadAll blocks until the job has set the promise. The
    // workers must already be running, or the wait never ends.
    workers_.Post([&](OpponentStore& store) {
        auto rows = store.ChangedSince(seen_);
        if (!rows) return done.set_value(store.lastError());
        for (const StoredVehicle& row : *rows) {
            index_.Apply(row);
            seen_ = std::max(seen_, row.revision);
        }
        done.set_value(std::nullopt);
    });
    if (auto failed = done.get_future().get()) {
        error = "reading the stored vehicles: " + *failed;
        return false;
    }
    engine::Log::Info(std::to_string(index_.size()) + " stored vehicles, " +
                      std::to_string(index_.keptBytes() >> 10) + " KiB of them kept in memory");
    return true;
}

void IndexFollower::Start() {
    Schedule();
}

void IndexFollower::Stop() {
    stopped_ = true;
    timer_.cancel();
}

void IndexFollower::Schedule() {
    if (stopped_) return;
    timer_.expires_after(kInterval);
    timer_.async_wait([this](const asio::error_code& ec) {
        // Stop can come when the expiry is already queued, too late to cancel, hence the second
        // test.
        if (!ec && !stopped_) Poll();
    });
}

void IndexFollower::Poll() {
    workers_.Post([this](OpponentStore& store) {
        auto rows = store.ChangedSince(seen_);
        if (!rows) {
            // Only the first failure in a row is logged; at 50 ms a poll it would otherwise be up
            // to 20 lines a second.
            if (!failing_) engine::Log::Error("following the stored vehicles: " + store.lastError());
            failing_ = true;
        } else {
            if (failing_) engine::Log::Info("following the stored vehicles again");
            failing_ = false;
            for (const StoredVehicle& row : *rows) {
                index_.Apply(row);
                seen_ = std::max(seen_, row.revision);
            }
        }
        // Back to the io context, where the timer and stopped_ belong.
        asio::post(timer_.get_executor(), [this] { Schedule(); });
    });
}

}  // namespace servers
