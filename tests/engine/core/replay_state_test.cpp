// What a replay captures and sets back: one frame's whole input, the random generator's state
// and the world's frame time.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

using namespace engine;

// Capture hands the input out as a value, and Apply puts it back in place of whatever is there: it
// replaces the state and does not add to it.
TEST(ReplayState, AFrameOfInputComesBackWhole) {
    Input::Reset();
    Input::SetKey(KeyCode::Q, true);
    Input::SetKey(KeyCode::Space, true);
    // Space is up again at the end of the frame, yet both edges are kept, so GetKeyDown and
    // GetKeyUp are true together after Apply.
    Input::SetKey(KeyCode::Space, false);  // pressed and released within the frame
    Input::SetMouseButton(0, true);
    Input::SetMousePosition({320.5f, 41.25f});
    Input::AddScroll({0, -1});
    Input::SetAxisOverride("Horizontal", -0.3f);
    Input::SetTouches({Touch{3, {10, 20}, {1, -2}, TouchPhase::Moved}});
    const InputFrame captured = Input::Capture();

    // After this reset, what the checks find of the first input can only have come from captured.
    Input::Reset();
    Input::SetKey(KeyCode::S, true);  // live input the replay replaces
    Input::SetAxisOverride("Vertical", 1);
    Input::Apply(captured);
    EXPECT_TRUE(Input::Capture() == captured);
    EXPECT_TRUE(Input::GetKey(KeyCode::Q));
    EXPECT_FALSE(Input::GetKey(KeyCode::S));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(320.5f, 41.25f));
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f) << "the live override went";
    EXPECT_EQ(Input::GetAxis("Horizontal"), -0.3f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    Input::Reset();
}

TEST(ReplayState, TheGeneratorContinuesFromASetState) {
    RandomGenerator a(42);
    // Moves a away from its seed, so b has to take over the current place in the sequence and not
    // just a starting point.
    for (int i = 0; i < 5; ++i) a.NextU32();
    RandomGenerator b(7);
    b.SetState(a.State());
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.NextU32(), b.NextU32());
    b.SetState({0, 0, 0, 0});  // the one state the generator cannot leave is refused
    // A single output of 0 is legal, so two are joined with OR, as a generator stuck at zero would
    // give 0 both times.
    EXPECT_NE(b.NextU32() | b.NextU32(), 0u);
}

TEST(ReplayState, AFrameTimeSourceDecidesTheFrameTime) {
    World world;
    Time::Reset();
    // The source's 0.025 s wins over the 1/60 s passed to Step. An empty function takes the source
    // away, and the next Step uses its own argument again.
    world.SetFrameTimeSource([](float) { return 0.025f; });
    world.Step(1.0f / 60);
    EXPECT_EQ(Time::deltaTime, 0.025f);
    world.SetFrameTimeSource({});
    world.Step(0.01f);
    EXPECT_EQ(Time::deltaTime, 0.01f);
    Time::Reset();
}
