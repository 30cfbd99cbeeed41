#pragma once
// A few database connections shared by the request threads: a request borrows one for its
// statements and gives it back, waiting while all are busy. More request threads than
// connections keeps PostgreSQL's connection limit out of reach of a crowd of clients.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "servers/web_service/web_store.h"

namespace servers {

class StorePool {
public:
    // Opens the first connection at once (and the schema with it), the rest when needed.
    static std::unique_ptr<StorePool> Open(const std::string& url, int size, std::string& error);

    class Lease {
    public:
        Lease(StorePool& pool, std::unique_ptr<WebStore> store) : pool_(&pool), store_(std::move(store)) {}
        Lease(Lease&& other) noexcept = default;
        ~Lease() {
            if (store_) pool_->GiveBack(std::move(store_));
        }
        // Nothing when no connection could be opened.
        WebStore* operator->() const { return store_.get(); }
        explicit operator bool() const { return store_ != nullptr; }

    private:
        StorePool* pool_;
        std::unique_ptr<WebStore> store_;
    };

    Lease Borrow();
    const std::string& url() const { return url_; }

private:
    StorePool(std::string url, int size) : url_(std::move(url)), size_(size) {}
    void GiveBack(std::unique_ptr<WebStore> store);

    std::string url_;
    int size_;
    int opened_ = 0;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<WebStore>> idle_;
};

}  // namespace servers
