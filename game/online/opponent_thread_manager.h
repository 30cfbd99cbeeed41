#pragma once
// Work from any thread run on the main thread. The world drains the queue once a frame (the
// engine's MainThread), so no scene needs an object of its own for it.
#include <functional>

namespace game::opponents {

class ThreadManager {
public:
    // Any thread; an empty action is logged and dropped.
    static void ExecuteOnMainThread(std::function<void()> action);
    // Main thread: runs what is queued, in order (the world does this every frame).
    static void UpdateMain();
};

}  // namespace game::opponents
