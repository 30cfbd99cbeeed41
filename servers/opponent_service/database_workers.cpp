/*
 * Hands queued jobs to threads that each own one store for their whole life. Post adds at the back
 * under the mutex, Work takes from the front and runs the job unlocked, and Stop drains the queue
 * before joining.
 */
#include "servers/opponent_service/database_workers.h"

namespace servers {

DatabaseWorkers::~DatabaseWorkers() {
    Stop();
}

bool DatabaseWorkers::Start(size_t count, const StoreOpener& open, std::string& error) {
    for (size_t i = 0; i < count; ++i) {
        auto store = open(error);
        if (!store) return false;
        stores_.push_back(std::move(store));
    }
    // Threads start only once every store is open, so a failed opening leaves none running.
    for (auto& store : stores_) threads_.emplace_back([this, s = store.get()] { Work(*s); });
    return true;
}

void DatabaseWorkers::Post(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void DatabaseWorkers::Work(OpponentStore& store) {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Woken with nothing queued means stopping; jobs still queued are run first.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job(store);
    }
}

void DatabaseWorkers::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_)
        if (t.joinable()) t.join();
    threads_.clear();
}

}  // namespace servers
