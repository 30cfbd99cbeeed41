/*
 * Checks the animator's state machine: direct jumps with Play, and transitions driven by triggers,
 * bools or the end of a state. The fixture builds one looping and two one-time states with
 * different lengths, and the cases step the world's clock to pass them. The history records each
 * state entered, so it also shows that nothing was entered twice.
 */
#include "engine/ui/animator.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine::ui {
namespace {

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        anim = GameObject::Create("IconBox")->AddComponent<Animator>();
        // The last argument makes the state loop; the two below leave it out and play once.
        anim->AddState("Idle", 1.0f, true);
        anim->AddState("ImageLootBox", 0.5f);
        anim->AddState("Open", 0.25f);
        anim->SetDefaultState("Idle");
    }
    World world;
    Animator* anim = nullptr;
};

TEST_F(AnimatorTest, PlayJumpsAndOneTimeStatesHoldTheirEnd) {
    // One frame lets the animator enter its default state, the first entry in the history.
    world.RunFrames(1);
    EXPECT_EQ(anim->currentState(), "Idle");
    anim->Play("ImageLootBox");
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("ImageLootBox"));
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).length, 0.5f);
    // Twice the 0.5 s length, yet the normalized time stays at 1 and the state is kept.
    world.RunSeconds(1.0f);
    EXPECT_EQ(anim->currentState(), "ImageLootBox");
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    // A looping state keeps counting past 1.
    anim->Play("Idle");
    world.RunSeconds(1.5f);
    EXPECT_GT(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.4f);

    LogCapture log;
    anim->Play("Missing");
    EXPECT_TRUE(log.Contains("Missing"));
    EXPECT_EQ(anim->currentState(), "Idle");
    // The failed Play leaves no entry.
    EXPECT_EQ(anim->history(), (std::vector<std::string>{"Idle", "ImageLootBox", "Idle"}));
}

TEST_F(AnimatorTest, TriggersBoolsAndEndsMoveBetweenStates) {
    anim->AddTransition({.from = "Idle", .to = "Open", .trigger = "open"});
    anim->AddTransition({.from = "Open", .to = "Idle", .onEnd = true});
    // An empty `from` matches whichever state is current.
    anim->AddTransition({.from = "", .to = "ImageLootBox", .boolName = "shake", .boolValue = true});
    world.RunFrames(1);
    anim->SetTrigger("open");
    // The trigger takes effect within the call; no frame has to pass.
    EXPECT_EQ(anim->currentState(), "Open");
    // 0.4 s is longer than the 0.25 s of Open, so its end transition fires.
    world.RunSeconds(0.4f);
    EXPECT_EQ(anim->currentState(), "Idle");
    // The trigger was used up: Idle does not bounce back to Open.
    world.RunFrames(3);
    EXPECT_EQ(anim->currentState(), "Idle");
    anim->SetBool("shake", true);
    EXPECT_EQ(anim->currentState(), "ImageLootBox");
    EXPECT_EQ(anim->history(), (std::vector<std::string>{"Idle", "Open", "Idle", "ImageLootBox"}));
}

}  // namespace
}  // namespace engine::ui
