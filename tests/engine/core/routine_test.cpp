/*
 * Runs coroutines on a Probe component and reads what they leave in its events list, to pin down
 * when they resume. The tests start a routine with StartCoroutine(), drive the world by Step() or
 * RunFrames(), and then look at the events or at the world's routine count. Covered are waits in
 * game time, a routine awaiting another, waits on a condition and on a background result, and the
 * end of routines whose object is switched off or destroyed.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/world.h"

using namespace engine;

namespace {
struct Probe : Component {
    std::vector<std::string> events;
    int deaths = 0;
    Routine WaitThenNote(double seconds) {
        co_await WaitForSeconds(seconds);
        events.push_back("waited@" + std::to_string(Time::time));
    }
    Routine Child() {
        events.push_back("child-start");
        co_await NextFrame();
        events.push_back("child-end");
    }
    Routine Parent() {
        co_await Child();
        events.push_back("parent-after-child");
    }
    Routine UntilFlag(bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        events.push_back("flag");
    }
    Routine Background() {
        int v = co_await RunInBackground([] { return 42; });
        events.push_back("bg=" + std::to_string(v) + (MainThread::IsMain() ? "@main" : "@worker"));
    }
    // The loop never ends, so Guard's destructor runs only when the suspended coroutine is
    // destroyed, and deaths counts that. It writes into the Probe, so the coroutine has to go
    // while the Probe still exists.
    Routine Forever() {
        struct Guard {
            int* d;
            ~Guard() { ++*d; }
        } g{&deaths};
        for (;;) co_await NextFrame();
    }
};
}  // namespace

TEST(Routines, WaitForSecondsCountsGameTimeNotFrames) {
    World world;
    auto* p = GameObject::Create("p")->AddComponent<Probe>();
    p->StartCoroutine(p->WaitThenNote(1.0));
    // 59 frames of 1/60 s are 0.983 s, just short; two more make 1.017 s, which leaves room for
    // rounding.
    world.RunFrames(59, 1.0f / 60);
    EXPECT_TRUE(p->events.empty());
    world.RunFrames(2, 1.0f / 60);
    ASSERT_EQ(p->events.size(), 1u);
    // With time scaled down the same wait takes longer in frames.
    Time::timeScale = 0.5f;
    p->StartCoroutine(p->WaitThenNote(1.0));
    // Each frame now counts 1/120 s: 100 frames give 0.833 s, and 22 more bring it to 1.017 s.
    world.RunFrames(100, 1.0f / 60);
    EXPECT_EQ(p->events.size(), 1u);
    world.RunFrames(22, 1.0f / 60);
    EXPECT_EQ(p->events.size(), 2u);
}

TEST(Routines, NestedRoutineResumesItsParent) {
    World world;
    auto* p = GameObject::Create("p")->AddComponent<Probe>();
    p->StartCoroutine(p->Parent());
    // StartCoroutine() runs the body up to its first wait at once, so child-start is there before
    // any step.
    EXPECT_EQ(p->events, std::vector<std::string>{"child-start"});
    world.Step(0.016f);
    std::vector<std::string> expected = {"child-start", "child-end", "parent-after-child"};
    EXPECT_EQ(p->events, expected);
}

TEST(Routines, WaitUntilAndBackgroundWorkResumeOnMainThread) {
    World world;
    auto* p = GameObject::Create("p")->AddComponent<Probe>();
    bool flag = false;
    p->StartCoroutine(p->UntilFlag(&flag));
    p->StartCoroutine(p->Background());
    world.RunFrames(3, 0.016f);
    // Only the flag is counted, as the background result may or may not be in by now.
    EXPECT_EQ(std::count(p->events.begin(), p->events.end(), "flag"), 0);
    flag = true;
    // The background work finishes in wall time, whatever the frames do.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (p->events.size() < 2 && std::chrono::steady_clock::now() < until) {
        world.Step(0.016f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_NE(std::find(p->events.begin(), p->events.end(), "flag"), p->events.end());
    EXPECT_NE(std::find(p->events.begin(), p->events.end(), "bg=42@main"), p->events.end());
}

TEST(Routines, DieWithTheirComponentAndOnDeactivation) {
    World world;
    GameObject* a = GameObject::Create("a");
    auto* p = a->AddComponent<Probe>();
    p->StartCoroutine(p->Forever());
    world.RunFrames(2, 0.016f);
    EXPECT_EQ(world.routines().count(), 1u);
    a->SetActive(false);  // deactivation stops routines, as a designer expects
    // No step lies between, so SetActive() itself must end the routine.
    EXPECT_EQ(world.routines().count(), 0u);
    EXPECT_EQ(p->deaths, 1);

    a->SetActive(true);
    p->StartCoroutine(p->Forever());
    Destroy(a);
    world.Step(0.016f);
    EXPECT_EQ(world.routines().count(), 0u);
}
