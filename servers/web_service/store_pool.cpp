/*
 * Lends database connections to several threads, at most size_ of them. Open makes the first, so
 * an unusable database shows at start; Borrow then takes an idle one, opens another or waits, and
 * a Lease returns its store through GiveBack. mutex_ guards idle_ and opened_.
 */
#include "servers/web_service/store_pool.h"

#include "engine/core/log.h"

namespace servers {

namespace {
std::unique_ptr<WebStore> OpenStore(const std::string& url, std::string& error) {
    auto db = Database::Open(url, error);
    return db ? WebStore::Open(std::move(db), error) : nullptr;
}
}  // namespace

std::unique_ptr<StorePool> StorePool::Open(const std::string& url, int size, std::string& error) {
    auto first = OpenStore(url, error);
    if (!first) return nullptr;
    std::unique_ptr<StorePool> pool(new StorePool(url, size));
    pool->opened_ = 1;
    pool->idle_.push_back(std::move(first));
    return pool;
}

StorePool::Lease StorePool::Borrow() {
    std::unique_lock lock(mutex_);
    returned_.wait(lock, [&] { return !idle_.empty() || opened_ < size_; });
    if (!idle_.empty()) {
        auto store = std::move(idle_.back());
        idle_.pop_back();
        return Lease(*this, std::move(store));
    }
    // Claims the slot before unlocking, so other threads cannot exceed size_ while this one
    // connects without holding up the pool.
    ++opened_;
    lock.unlock();
    std::string error;
    auto store = OpenStore(url_, error);
    if (!store) {
        engine::Log::Error("database: " + error);
        // Frees the claimed slot and wakes one waiter, which may now try to open its own.
        std::lock_guard again(mutex_);
        --opened_;
        returned_.notify_one();
    }
    return Lease(*this, std::move(store));
}

void StorePool::GiveBack(std::unique_ptr<WebStore> store) {
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(store));
    returned_.notify_one();
}

}  // namespace servers
