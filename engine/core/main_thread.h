#pragma once
// Work handed from other threads to the main thread; the world runs it once a frame,
// before due routines resume.
#include <functional>

namespace engine {

class MainThread {
public:
    static void Post(std::function<void()> work);  // any thread
    static int RunPending();                       // main thread; returns how many ran
    static void MarkCurrentAsMain();
    static bool IsMain();
};

}  // namespace engine
