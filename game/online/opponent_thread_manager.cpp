/*
 * Passes work to the engine's main-thread queue, refusing an empty std::function before it is
 * queued, since calling one throws std::bad_function_call.
 */
#include "game/online/opponent_thread_manager.h"

#include "engine/core/log.h"
#include "engine/core/main_thread.h"

namespace game::opponents {

void ThreadManager::ExecuteOnMainThread(std::function<void()> action) {
    if (!action) {
        engine::Log::Info("No action to execute on main thread!");
        return;
    }
    engine::MainThread::Post(std::move(action));
}

void ThreadManager::UpdateMain() {
    engine::MainThread::RunPending();
}

}  // namespace game::opponents
