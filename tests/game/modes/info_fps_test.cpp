// The statistics list shows each mode's stored figures; the frame-rate text smooths the
// frame time and shows whole frames per second.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/text.h"
#include "game/modes/fps_display.h"
#include "game/modes/info_list.h"
#include "support/game_test_environment.h"

using namespace engine;
using namespace game;

// The three kinds of figure are written with values that differ by mode, so a text wired to the
// wrong mode or key would show a wrong number. Index 1 gives the derby damage 100 * 2 = 200, index
// 2 the mirror's blocks 10 + 2 = 12, and index 3 the online count 3 + 1 = 4.
TEST(InfoListTest, ShowsTheStoredFiguresOfEveryMode) {
    GameTestEnvironment env{"bb-info"};
    World world;
    for (int mode = 0; mode < InfoList::kModes; ++mode) {
        PlayerPrefs::SetInt("Des_" + std::to_string(mode), mode + 1);
        PlayerPrefs::SetInt("Dam_" + std::to_string(mode), 100 * (mode + 1));
        PlayerPrefs::SetInt("ShotBlock_" + std::to_string(mode), 10 + mode);
    }
    GameObject* obj = GameObject::Create("InfoList");
    // The object stays inactive until its text references are filled, so the list finds them when
    // activation lets it run.
    obj->SetActive(false);
    auto* list = obj->AddComponent<InfoList>();
    for (int mode = 0; mode < InfoList::kModes; ++mode)
        for (InfoList::TextRef* ref : list->TextsOf(mode)) *ref = obj->AddComponent<ui::Text>();
    obj->SetActive(true);
    world.RunFrames(1);
    EXPECT_EQ(list->NumDestroyedArena->text, "1");
    EXPECT_EQ(list->TextNumDamageDerby->text, "200");
    EXPECT_EQ(list->TextNumShotDownBlocksMirror->text, "12");
    EXPECT_EQ(list->NumDestroyedOnline->text, "4");
    EXPECT_EQ(list->TextNumDamageOnline->text, "400");
}

TEST(FPSDisplayTest, SmoothsTheFrameTimeAndShowsWholeFramesPerSecond) {
    World world;
    auto* fps = GameObject::Create("FPS")->AddComponent<FPSDisplay>();
    fps->textFPS = GameObject::Create("textFPS")->AddComponent<ui::Text>();
    // The smoothed time moves a tenth of the way from 0 to 0.1, giving 0.01, and 1 / 0.01 reads as
    // 100.
    fps->Step(0.1f);
    EXPECT_FLOAT_EQ(fps->deltaTime, 0.01f);
    EXPECT_EQ(fps->textFPS->text, "100 fps");
    for (int i = 0; i < 400; ++i) fps->Step(1.0f / 60);
    EXPECT_EQ(fps->textFPS->text, "60 fps");
    fps->Step(std::nanf(""));  // a broken clock changes nothing
    EXPECT_EQ(fps->textFPS->text, "60 fps");
    // A zero frame time has no reciprocal, so the text falls back to 0.
    EXPECT_EQ(FPSDisplay::Format(0), "0 fps");
    EXPECT_EQ(FPSDisplay::Format(1.0f / 30), "30 fps");
}
