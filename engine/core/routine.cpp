/*
 * Runs coroutines in slices: a suspended routine leaves a note in its RoutineTask saying what it
 * waits for, and the scheduler passes check that note and resume the innermost frame. Start moves
 * the root frame into a task and runs it to its first wait; awaited children share their parent's
 * task and hand control back through the final awaiter. Ending or stopping a routine only sets
 * flags, and Collect frees the frame outside any pass. A small thread pool runs background work.
 */
#include "engine/core/routine.h"

#include <algorithm>
#include <deque>
#include <exception>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

// --- Routine ---------------------------------------------------------------------------

Routine& Routine::operator=(Routine&& o) noexcept {
    // Without this check, self-assignment would destroy the frame it is about to keep. The
    // exchange empties the source, so a frame has one owner and is destroyed once.
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(o.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// Runs when a coroutine body has ended. A child makes its parent current again and jumps straight
// into it; a root has no continuation, so it marks the task done for Collect. The no-op handle
// returns control to whoever called resume.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.task && p.task->cancelled) return std::noop_coroutine();  // failed: parents stay put
    if (p.continuation) {
        if (p.task) p.task->current = p.continuation;
        return p.continuation;
    }
    if (p.task) p.task->done = true;
    return std::noop_coroutine();
}

// Rethrows the active exception to learn its type. After this returns, the coroutine still reaches
// its final suspend point, where the cancelled flag keeps the parent from being resumed.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine: stopped by an exception (") + e.what() + ")");
    } catch (...) {
        Log::Error("Routine: stopped by an unknown exception");
    }
    // The whole routine ends; its parents do not resume.
    if (task) task->cancelled = true;
}

// Returning the child's handle starts it at once without growing the call stack. The child joins
// the parent's task, so any wait inside it, however deep, suspends the whole chain, and current
// points at the frame to wake.
std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    child.task = parent.promise().task;
    child.continuation = parent;
    if (child.task) child.task->current = handle_;
    return handle_;
}

// --- awaiters --------------------------------------------------------------------------

namespace {
RoutineTask* TaskOf(Routine::Handle h) {
    return h.promise().task;
}
// Shared first half of the awaiters: records the kind, the frame to resume and the frame number. A
// coroutine that no scheduler started has no task, so nothing is recorded for it.
void Wait(Routine::Handle h, WaitKind kind) {
    RoutineTask* t = TaskOf(h);
    if (!t) return;
    t->kind = kind;
    t->current = h;
    t->suspendFrame = Time::frameCount;
}
}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    Wait(h, WaitKind::GameSeconds);
    // With time at 2.0 and seconds at 1.5 the routine becomes due at 3.5. Zero or negative seconds
    // still wait for a later frame, because ResumeDue also compares suspendFrame.
    if (auto* t = TaskOf(h)) t->wakeTime = static_cast<double>(Time::time) + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    Wait(h, WaitKind::RealSeconds);
    if (auto* t = TaskOf(h)) t->wakeTime = static_cast<double>(Time::realtimeSinceStartup) + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    Wait(h, WaitKind::Frames);
    if (auto* t = TaskOf(h)) t->wakeFrame = Time::frameCount + 1;
}

void WaitForFixedUpdate::await_suspend(Routine::Handle h) const noexcept {
    Wait(h, WaitKind::FixedStep);
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    Wait(h, WaitKind::Until);
    // The predicate has already returned false once in await_ready. Moving it into the task lets
    // ResumeDue ask it again on later frames.
    if (auto* t = TaskOf(h)) t->until = std::move(predicate);
}

namespace detail {
// The task owns the flag and the producer gets only a weak reference, so a result arriving after
// the routine has died finds nothing to wake. A fresh flag per wait keeps an old result from
// waking a later one.
void SuspendExternal(Routine::Handle h, std::weak_ptr<bool>& waiter) {
    Wait(h, WaitKind::External);
    if (auto* t = TaskOf(h)) {
        t->signal = std::make_shared<bool>(false);
        waiter = t->signal;
    }
}

namespace {
// A small pool so background work never outlives the process unjoined.
class WorkerPool {
public:
    WorkerPool() {
        // Between 2 and 4 threads: 16 cores give 4, 3 give 3, and an unknown count, reported as 0,
        // gives 2.
        unsigned n = std::max(2u, std::min(4u, std::thread::hardware_concurrency()));
        for (unsigned i = 0; i < n; ++i) threads_.emplace_back([this] { Loop(); });
    }
    ~WorkerPool() {
        {
            // Set under the lock so that a worker between testing the condition and going to sleep
            // cannot miss the wake-up.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        cv_.notify_all();
        for (auto& t : threads_) t.join();
    }
    void Push(std::function<void()> work) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(work));
        }
        cv_.notify_one();
    }

private:
    void Loop() {
        for (;;) {
            std::function<void()> work;
            {
                std::unique_lock lock(mutex_);
                cv_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
                // Stopping ends a worker only once the queue is empty, so work already queued
                // still runs before the destructor's join returns.
                if (queue_.empty()) return;
                work = std::move(queue_.front());
                queue_.pop_front();
            }
            // Runs outside the lock, so other workers can take work meanwhile. Catching here keeps
            // the thread alive for the next item.
            try {
                work();
            } catch (const std::exception& e) {
                Log::Error(std::string("Background work: stopped by an exception (") + e.what() + ")");
            }
        }
    }
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> queue_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};
}  // namespace

void RunOnWorker(std::function<void()> work) {
    // Created on first use; its destructor joins the threads at program exit.
    static WorkerPool pool;
    pool.Push(std::move(work));
}
}  // namespace detail

// --- scheduler -------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

// Takes ownership of the frame. An empty routine gives id 0, which tests as false; one that
// finishes during this call still returns its nonzero id. The id is copied before Collect, which
// may free the task.
RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    auto task = std::make_unique<RoutineTask>();
    task->id = nextId_++;
    task->owner = owner;
    task->root = routine.release();
    task->root.promise().task = task.get();
    task->current = task->root;
    RoutineTask& ref = *task;
    tasks_.push_back(std::move(task));
    Resume(ref);  // runs to its first wait right away
    RoutineId id{ref.id};
    if (ref.done || ref.cancelled) Collect();
    return id;
}

void RoutineScheduler::Resume(RoutineTask& task) {
    // Cleared first so that the awaiter reached during resume can write the next wait. The running
    // flag keeps Collect from destroying this frame if the routine stops itself.
    task.kind = WaitKind::None;
    task.running = true;
    task.current.resume();
    task.running = false;
}

// Ids start at 1, so an empty RoutineId matches no task. A routine that stops itself runs on to
// its next suspension before it is freed.
void RoutineScheduler::Stop(RoutineId id) {
    for (auto& t : tasks_)
        if (t->id == id.value) t->cancelled = true;
    Collect();
}

void RoutineScheduler::StopAll(Component* owner) {
    bool any = false;
    for (auto& t : tasks_)
        if (t->owner == owner) t->cancelled = any = true;
    if (any) Collect();
}

void RoutineScheduler::ResumeDue() {
    ++iterating_;
    // Fixed at the start, so routines started during the pass are not visited until the next one.
    // Tasks are held by pointer, which keeps the reference below valid when the list grows.
    const size_t n = tasks_.size();
    for (size_t i = 0; i < n && i < tasks_.size(); ++i) {
        RoutineTask& t = *tasks_[i];
        if (t.done || t.cancelled || t.running) continue;
        bool due = false;
        // Timed and predicate waits begun this frame cannot end in it, so a loop around a zero
        // wait advances once per frame.
        bool laterFrame = Time::frameCount > t.suspendFrame;
        switch (t.kind) {
            case WaitKind::GameSeconds:
                due = laterFrame && Time::time >= t.wakeTime;
                break;
            case WaitKind::RealSeconds:
                due = laterFrame && Time::realtimeSinceStartup >= t.wakeTime;
                break;
            case WaitKind::Frames:
                due = Time::frameCount >= t.wakeFrame;
                break;
            case WaitKind::Until:
                due = laterFrame && t.until && t.until();
                break;
            case WaitKind::External:
                // No frame test here: a result that has already reached the main thread may resume
                // the routine in the same frame.
                due = t.signal && *t.signal;
                break;
            case WaitKind::None:
                due = true;
                break;
            // Left to ResumeFixedStep, which alone wakes these tasks.
            case WaitKind::FixedStep:
                break;
        }
        if (due) {
            // Dropped before resuming, because the routine may store a new predicate or signal
            // while it runs.
            t.until = nullptr;
            t.signal.reset();
            Resume(t);
        }
    }
    --iterating_;
    Collect();
}

// Has no frame test, so a routine that awaits the fixed step in a loop runs once after every step,
// even with several steps in a frame.
void RoutineScheduler::ResumeFixedStep() {
    ++iterating_;
    const size_t n = tasks_.size();
    bool any = false;
    for (size_t i = 0; i < n && i < tasks_.size(); ++i) {
        RoutineTask& t = *tasks_[i];
        if (t.done || t.cancelled || t.running || t.kind != WaitKind::FixedStep) continue;
        Resume(t);
        any = true;
    }
    --iterating_;
    if (any) Collect();
}

void RoutineScheduler::Collect() {
    // Never destroy a frame that is executing (a routine stopping itself); it goes later.
    if (iterating_ > 0) return;
    // Dead tasks leave the list before their frames are destroyed, so destructors of a routine's
    // locals may call the scheduler without disturbing a list being edited. Destroying the root
    // also destroys the child routines its frame holds.
    std::vector<std::unique_ptr<RoutineTask>> dead;
    auto it = std::stable_partition(tasks_.begin(), tasks_.end(),
                                    [](const auto& t) { return t->running || !(t->done || t->cancelled); });
    for (auto d = it; d != tasks_.end(); ++d) dead.push_back(std::move(*d));
    tasks_.erase(it, tasks_.end());
    for (auto& t : dead) t->root.destroy();
}

void RoutineScheduler::Clear() {
    // Emptied before the frames are destroyed, so code run by their destructors sees no tasks.
    auto all = std::move(tasks_);
    tasks_.clear();
    for (auto& t : all) t->root.destroy();
}

size_t RoutineScheduler::count() const {
    return tasks_.size();
}

}  // namespace engine
