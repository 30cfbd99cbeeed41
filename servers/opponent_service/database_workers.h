#pragma once
// A few threads that run the service's database work, each on its own connection, so the
// network thread never waits for a statement. Jobs are taken in the order they came.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "servers/opponent_service/opponent_store.h"

namespace servers {

class DatabaseWorkers {
public:
    using Job = std::function<void(OpponentStore&)>;
    using StoreOpener = std::function<std::unique_ptr<OpponentStore>(std::string& error)>;

    ~DatabaseWorkers();

    // Opens `count` connections and starts a thread for each; false with the reason when one fails.
    bool Start(size_t count, const StoreOpener& open, std::string& error);
    void Post(Job job);
    // Runs what is queued, then ends the threads.
    void Stop();
    size_t size() const { return stores_.size(); }

private:
    void Work(OpponentStore& store);

    std::vector<std::unique_ptr<OpponentStore>> stores_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
};

}  // namespace servers
