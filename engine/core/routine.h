#pragma once
// Timed work as C++20 coroutines owned by a component:
//   Routine Blink() { co_await WaitForSeconds(1); ... }
//   StartCoroutine(Blink());
// Routines resume on the main thread in the frame's routine phase and die with their
// component (or when its object is deactivated).
#include <condition_variable>
#include <coroutine>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/main_thread.h"

namespace engine {

class Component;
struct RoutineTask;

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    ~Routine();

    // co_await child: runs the child to its end inside the awaiting routine.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() noexcept {}

    Handle release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

enum class WaitKind { None, GameSeconds, RealSeconds, Frames, Until, External, FixedStep };

struct RoutineTask {
    uint64_t id = 0;
    Component* owner = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> current;
    WaitKind kind = WaitKind::None;
    double wakeTime = 0;
    long long wakeFrame = 0;
    long long suspendFrame = 0;
    std::function<bool()> until;
    std::shared_ptr<bool> signal;
    bool running = false;
    bool cancelled = false;
    bool done = false;
};

// Identifies a started routine for StopCoroutine.
struct RoutineId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
};

class RoutineScheduler {
public:
    ~RoutineScheduler();
    RoutineId Start(Component* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(Component* owner);
    void ResumeDue();        // routine phase of the frame
    void ResumeFixedStep();  // after each physics step
    void Clear();
    size_t count() const;

private:
    void Resume(RoutineTask& task);
    void Collect();
    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    uint64_t nextId_ = 1;
    int iterating_ = 0;  // tasks are only freed outside a pass over them
};

// --- what a routine can wait for ----------------------------------------------------

struct WaitForSeconds {  // game time
    explicit WaitForSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// A value produced elsewhere (another thread, a network reply) that a routine awaits;
// the routine resumes on the main thread once it is set.
template <class T>
class Future {
public:
    struct State {
        std::mutex mutex;
        std::optional<T> value;    // set by the producer
        bool readyOnMain = false;  // visible to the main thread
        std::weak_ptr<bool> waiter;
    };

    Future() : state_(std::make_shared<State>()) {}

    // Producer side; safe from any thread.
    void Set(T value) const {
        {
            std::lock_guard lock(state_->mutex);
            state_->value = std::move(value);
        }
        auto state = state_;
        MainThread::Post([state] {
            state->readyOnMain = true;
            if (auto w = state->waiter.lock()) *w = true;
        });
    }

    bool ready() const { return state_->readyOnMain; }
    // Main thread, once ready.
    T& value() const { return *state_->value; }

    bool await_ready() const noexcept { return state_->readyOnMain; }
    void await_suspend(Routine::Handle h) const noexcept;
    T await_resume() const { return std::move(*state_->value); }

private:
    std::shared_ptr<State> state_;
};

namespace detail {
void SuspendExternal(Routine::Handle h, std::weak_ptr<bool>& waiter);
void RunOnWorker(std::function<void()> work);
}  // namespace detail

template <class T>
void Future<T>::await_suspend(Routine::Handle h) const noexcept {
    detail::SuspendExternal(h, state_->waiter);
}

// Runs work on a worker thread; the routine that awaits the result resumes on the main thread.
template <class F>
auto RunInBackground(F work) -> Future<decltype(work())> {
    Future<decltype(work())> future;
    detail::RunOnWorker([future, work = std::move(work)]() mutable { future.Set(work()); });
    return future;
}

}  // namespace engine
