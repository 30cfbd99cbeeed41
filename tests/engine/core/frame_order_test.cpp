/*
 * Checks the order in which a world calls its components during a frame. Components add an entry
 * to a shared journal from their callbacks, and the tests compare it with the expected sequence
 * after stepping by chosen times. The world turns step time into fixed steps of 0.02 s and carries
 * the remainder over, so the length of a step decides how often FixedUpdate appears. The
 * FrameOrder fixture sets the journal before each of its tests and clears it afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/world.h"

using namespace engine;

namespace {
// Points at the log of the running FrameOrder test and is null between tests, so that no callback
// writes to a log that is gone.
std::vector<std::string>* journal = nullptr;

class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) {
        if (journal) journal->push_back(tag_ + "." + what);
    }
    std::string tag_;
};

// Needs journal to be set for as long as the world calls it.
class RoutineRecorder : public Component {
public:
    void Start() override { StartCoroutine(Run()); }
    void Update() override { journal->push_back("Update"); }
    void LateUpdate() override { journal->push_back("LateUpdate"); }
    void FixedUpdate() override { journal->push_back("FixedUpdate"); }
    // The loop has no end: the routine adds one entry each time it is resumed, so the journal
    // shows where in the frame routines run.
    Routine Run() {
        for (;;) {
            co_await NextFrame();
            journal->push_back("routine");
        }
    }
};

struct FrameOrder : ::testing::Test {
    std::vector<std::string> log;
    void SetUp() override { journal = &log; }
    void TearDown() override { journal = nullptr; }
};
}  // namespace

TEST_F(FrameOrder, FixedStepsThenUpdateThenRoutinesThenLateUpdate) {
    World world;
    GameObject::Create("a")->AddComponent<RoutineRecorder>();
    world.Step(0.02f);  // first frame: Start, one fixed step
    // Drops the entries of the start-up frame, so only a settled frame is compared.
    log.clear();
    world.Step(0.04f);  // two fixed steps
    std::vector<std::string> expected = {"FixedUpdate", "FixedUpdate", "Update", "routine", "LateUpdate"};
    EXPECT_EQ(log, expected);
}

TEST_F(FrameOrder, AwakeAtCreationStartBeforeFirstUpdate) {
    World world;
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Recorder>("a");
    GameObject::Create("b")->AddComponent<Recorder>("b");
    // Awake and OnEnable run inside AddComponent, so a has had both before b exists. Start waits
    // for the first step, where both Starts come before either Update.
    std::vector<std::string> expected = {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"};
    EXPECT_EQ(log, expected);
    log.clear();
    world.Step(0.01f);  // no fixed step yet
    expected = {"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"};
    EXPECT_EQ(log, expected);
}

TEST_F(FrameOrder, InactiveObjectAwakesOnActivation) {
    World world;
    GameObject* a = GameObject::Create("a");
    a->SetActive(false);
    // On an inactive object even Awake is held back, and the step below calls nothing; its 0.01 s
    // still counts towards the next fixed step.
    a->AddComponent<Recorder>("a");
    EXPECT_TRUE(log.empty());
    world.Step(0.01f);
    EXPECT_TRUE(log.empty());
    a->SetActive(true);
    world.Step(0.01f);  // 0.02 s accumulated: one fixed step
    std::vector<std::string> expected = {"a.Awake",       "a.OnEnable", "a.Start",
                                         "a.FixedUpdate", "a.Update",   "a.LateUpdate"};
    EXPECT_EQ(log, expected);
}

TEST_F(FrameOrder, DelayedDestroyRemovesAtFrameEndAfterDelay) {
    World world;
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Recorder>("a");
    Weak<GameObject> weak(a);
    world.Step(0.1f);
    Destroy(a, 0.5f);
    world.RunFrames(4, 0.1f);  // 0.4 s later: still there
    EXPECT_TRUE(weak);
    log.clear();
    // Two more frames bring the time since Destroy to 0.6 s, past the delay of 0.5 s.
    world.RunFrames(2, 0.1f);
    EXPECT_FALSE(weak);
    EXPECT_EQ(log.back(), "a.OnDestroy");
}

TEST(Time, AccumulatorCapsAtAThird) {
    World world;
    int steps = 0;
    struct Counter : Component {
        int* n;
        explicit Counter(int* c) : n(c) {}
        void FixedUpdate() override { ++*n; }
    };
    GameObject::Create("c")->AddComponent<Counter>(&steps);
    // Lets the component start before counting begins; 0.001 s is far below one fixed step.
    world.Step(0.001f);
    steps = 0;
    // Uncapped, 5 s would mean 250 steps. 0.333 s holds 16 steps of 0.02 s, 0.32 s in all, and the
    // rest is too short for a 17th.
    world.Step(5.0f);  // a long stall runs at most 0.333 s of physics
    EXPECT_EQ(steps, 16);
}
