/*
 * Queues work under a mutex and runs it in posting order on whichever thread calls RunPending.
 */
#include "engine/core/main_thread.h"

#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {
std::mutex queueMutex;
std::vector<std::function<void()>> queue;
// Defaults to the thread that runs static initialization.
std::thread::id mainId = std::this_thread::get_id();
}  // namespace

void MainThread::Post(std::function<void()> work) {
    std::lock_guard lock(queueMutex);
    queue.push_back(std::move(work));
}

int MainThread::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(queueMutex);
        // Swapping lets jobs run unlocked, so a job may call Post; its work waits for the next
        // call.
        batch.swap(queue);
    }
    for (auto& work : batch) work();
    return static_cast<int>(batch.size());
}

void MainThread::MarkCurrentAsMain() {
    mainId = std::this_thread::get_id();
}
bool MainThread::IsMain() {
    return std::this_thread::get_id() == mainId;
}

}  // namespace engine
