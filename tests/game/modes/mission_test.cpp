// Map missions: the countdown, success and its pay only for a beaten record, failure in a
// limit zone or out of time, the texts' time format, and the zones set by vehicle blocks.
#include "game/modes/mission.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_play_log.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/culture.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/core/block_definition.h"
#include "game/core/localization_text.h"
#include "game/core/player_prefs_safe.h"
#include "game/modes/battle_hud.h"
#include "game/modes/checker_point.h"
#include "game/modes/mission_texts.h"
#include "game/modes/ui_element.h"
#include "support/game_test_environment.h"
#include "support/hud_paths.h"

using namespace engine;
using namespace game;

namespace {

// Each case rounds to one decimal, and a zero tenth is left off the text, so a whole second shows
// no fraction.
TEST(MissionTextsTest, TimesAndRecordsInTheDevicesNumberFormat) {
    Culture::SetCurrent(Culture::ForLanguage("English"));
    // 2.95 rounds to 3.0, which prints as 00:03 and not as 00:02.9 or 00:03.0.
    EXPECT_EQ(mission_texts::Time(2.95f), "00:03");
    EXPECT_EQ(mission_texts::Time(7.25f), "00:07.2");  // half to even on the tenth
    EXPECT_EQ(mission_texts::Time(12.34f), "00:12.3");
    EXPECT_EQ(mission_texts::TimeUnrounded(30), "00:30");
    // Rounding can carry into the next second: 9.96 becomes 10.0, and the record line then shows
    // 00:10.
    EXPECT_FLOAT_EQ(mission_texts::RoundedRecord(9.96f), 10.0f);
    EXPECT_EQ(mission_texts::Record("Record", mission_texts::RoundedRecord(9.96f)), "Record: 00:10");
    EXPECT_EQ(mission_texts::Record("Record", 8.5f), "Record: 00:08.5");
    Culture::SetCurrent(Culture::ForLanguage("Russian"));
    EXPECT_EQ(mission_texts::Time(2.5f), "00:02,5");
    // The culture is static state, so it is put back for the tests that follow. The checks above
    // are EXPECTs, which carry on after a failure, so this line is still reached.
    Culture::ResetCurrent();
}

// Builds a HUD and one mission with a start, a finish and one limit zone. The tests set the zones'
// checkerPoint flags by hand and then run frames, so no vehicle or collision is needed to play a
// mission through.
class MissionScene : public ::testing::Test {
protected:
    void SetUp() override {
        Culture::SetCurrent(Culture::ForLanguage("English"));
        LocalizationText::SetLanguage("EN");
        // Nothing below hands the HUD to the mission, yet mission->hud() returns its widgets, so
        // the HUD has to exist before the mission starts.
        hud = BuildBattleHud();
        // The HUD holds the mission's widgets: the panel hidden, the money text, the sounds.
        GameObject* panel = hud_paths::Object(*hud, hud_paths::kMissionPanel);
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->activeSelf());
        ASSERT_TRUE(hud_paths::Get<ui::Text>(*hud, hud_paths::kMoneyText));

        GameObject* root = GameObject::Create("Mission");
        // The object stays inactive while its fields are filled in, so that the mission starts
        // with its zones, gate and name already set.
        root->SetActive(false);
        mission = root->AddComponent<Mission>();
        auto zone = [&](const char* name) {
            return GameObject::Create(name, &root->transform())->AddComponent<CheckerPoint>();
        };
        start = zone("checkerStart");
        finish = zone("checkerFinish");
        limit = zone("checkerLimit_0");
        mission->checkerStart = start;
        mission->checkerFinish = finish;
        mission->checkerLimits = {limit};
        course = GameObject::Create("ActivateObj", &root->transform());
        mission->ActivateObj = course;
        GameObject* gate = GameObject::Create("StartGate", &root->transform());
        red = std::make_shared<Material>("GateNoRecord");
        // Slot 1 is the gate's light: it holds the red material until a record exists and
        // GreenLight afterwards. Slot 0 is there only to give the light its index.
        gate->AddComponent<MeshRenderer>(std::vector<std::shared_ptr<Material>>{Material::Default(), red});
        mission->StartGate = gate;
        mission->GreenLight = std::make_shared<Material>("GreenLight");
        mission->nameMission = "Test";
        // A run has 20 seconds and the full reward is 100, so a beaten record later pays 50.
        mission->timeMission = 20;
        mission->addMoney = 100;
        root->SetActive(true);
        // The scene's start leaves the result up a moment, then hides the panel.
        world.RunSeconds(Mission::kResultSeconds + 0.1f);
        EXPECT_FALSE(panel->activeSelf());
    }
    void TearDown() override { Culture::ResetCurrent(); }

    // Drives through the start gate, takes `seconds`, then reaches the finish (with the limit
    // zone too when touchLimit); waits for the result panel to go.
    void Run(float seconds, bool touchLimit = false) {
        // The mission reads the flag on its next frame, hence the single frame before the check. A
        // failed ASSERT leaves only this helper, and the calling test goes on.
        start->checkerPoint = true;
        world.RunFrames(1);
        ASSERT_TRUE(mission->StartMission);
        world.RunSeconds(seconds);
        finish->checkerPoint = true;
        // Both flags are set before the same frame, so the mission has to choose between success
        // and failure. Without touchLimit this also wipes a flag left over on the limit zone.
        limit->checkerPoint = touchLimit;
        world.RunFrames(1);
        // The helper returns on the frame that ended the run, with the result still on screen. A
        // caller that wants another run first lets kResultSeconds pass, since a start is ignored
        // until then.
        ASSERT_FALSE(mission->StartMission);
    }
    std::string TimeText() const { return mission->hud().textTimeToFinish->text; }
    // The key is "rec" followed by nameMission. With nothing stored it reads as 0, which the
    // failure tests use as "no record".
    float Record() const { return PlayerPrefs::GetFloat("recTest"); }
    int Money() const { return PlayerPrefsSafe::GetInt("plmSelf"); }
    std::shared_ptr<Material> GateMaterial() const {
        return mission->StartGate->GetComponent<MeshRenderer>()->materials[1];
    }

    // Declared before the world, so it is set up first and outlives the world on destruction.
    GameTestEnvironment env{"bb-mission"};
    World world;
    UIelement* hud = nullptr;
    Mission* mission = nullptr;
    CheckerPoint *start = nullptr, *finish = nullptr, *limit = nullptr;
    GameObject* course = nullptr;
    std::shared_ptr<Material> red;
};

TEST_F(MissionScene, StartsInTheGateAndCountsDownWithTheCourseShown) {
    EXPECT_FALSE(course->activeSelf());
    EXPECT_EQ(GateMaterial(), red) << "no record yet";
    // Emptying the log here makes the count below cover this start alone.
    AudioPlayLog::Clear();
    start->checkerPoint = true;
    world.RunFrames(1);
    EXPECT_TRUE(mission->StartMission);
    EXPECT_EQ(AudioPlayLog::Count("mission_start"), 1) << "the HUD's source plays the start";
    EXPECT_TRUE(course->activeSelf());
    EXPECT_TRUE(hud_paths::Shown(*hud, hud_paths::kMissionPanel));
    EXPECT_FALSE(mission->hud().textMissionResult->gameObject()->activeSelf());
    EXPECT_FALSE(hud_paths::Shown(*hud, "ButtonVehicleResp"));
    EXPECT_EQ(TimeText(), "00:20");
    world.RunSeconds(1);
    // The tolerance of 0.05 s allows for about three frames of 1/60 s.
    EXPECT_NEAR(mission->tempTimeMission, 19, 0.05f);
    // White at 19 seconds and red at 2.95 is all this test fixes; it does not pin the exact moment
    // of the change.
    EXPECT_EQ(mission->hud().textTimeToFinish->color, (Color{1, 1, 1, 1}));
    EXPECT_FALSE(start->checkerPoint) << "the gate is cleared every frame";

    // 2.95 seconds left: red, shown as 3.
    mission->tempTimeMission = 2.95f + 1.0f / 60;
    world.RunFrames(1);
    EXPECT_EQ(TimeText(), "00:03");
    EXPECT_EQ(mission->hud().textTimeToFinish->color, (Color{1, 0, 0, 1}));
}

// The money goes 500, 600, 650, 650: the full 100 for a first record, half for a better one,
// nothing for a slower run.
TEST_F(MissionScene, PaysForTheFirstRecordHalfForABetterOneAndNothingForASlowerRun) {
    PlayerPrefsSafe::SetInt("plmSelf", 500);
    AudioPlayLog::Clear();
    Run(10);
    EXPECT_EQ(AudioPlayLog::Count("mission_complete"), 1);
    EXPECT_EQ(Money(), 600);
    // The countdown's text widget is reused for the reward once the run is over.
    EXPECT_EQ(TimeText(), "金币: +100");
    // The new record's line replaces "New record!" at once: the record check runs last.
    EXPECT_EQ(mission->hud().textTimeRecord->text, "Record: 00:10");
    EXPECT_EQ(mission->hud().textMissionResult->text, "Mission complete!");
    EXPECT_EQ(mission->hud().textMissionResult->color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(mission->hud().textPlayerMoney->text, "500$") << "the money before the reward";
    const float first = Record();
    EXPECT_NEAR(first, 10.0f, 0.05f);
    // Rounding an already rounded value changes nothing, so exact equality proves the stored
    // record was rounded.
    EXPECT_EQ(first, mission_texts::RoundedRecord(first)) << "stored with one decimal";
    EXPECT_EQ(GateMaterial(), mission->GreenLight);
    EXPECT_FALSE(course->activeSelf());

    // The result stays up: a new start waits until the panel is gone.
    start->checkerPoint = true;
    world.RunFrames(1);
    EXPECT_FALSE(mission->StartMission);
    world.RunSeconds(Mission::kResultSeconds + 0.1f);
    EXPECT_FALSE(hud_paths::Shown(*hud, hud_paths::kMissionPanel));

    // Records keep one decimal, so a gain below a tenth could round to the same value. From 10.0
    // this run takes about 9.8 seconds.
    Run(first - 0.2f);  // beats the record by more than a tenth
    EXPECT_EQ(Money(), 650);
    EXPECT_EQ(TimeText(), "金币: +50");
    EXPECT_LT(Record(), first);
    world.RunSeconds(Mission::kResultSeconds + 0.1f);

    const float best = Record();
    // About 11.8 seconds is slower than the record but well inside the 20 allowed, so the run
    // still counts as complete and only the pay is missing.
    Run(best + 2);  // slower
    EXPECT_EQ(Money(), 650);
    EXPECT_EQ(TimeText(), "金币: +0");
    EXPECT_EQ(Record(), best);
    EXPECT_EQ(mission->hud().textMissionResult->text, "Mission complete!");
}

TEST_F(MissionScene, ALimitZoneWithTheFinishInTheSameFrameFails) {
    PlayerPrefsSafe::SetInt("plmSelf", 40);
    AudioPlayLog::Clear();
    // Five seconds leave 15 on the clock, so the limit zone alone can cause this failure.
    Run(5, true);
    EXPECT_EQ(AudioPlayLog::Count("mission_lose"), 1);
    EXPECT_TRUE(mission->hud().textMissionResult->text == "Mission failed");
    EXPECT_EQ(mission->hud().textMissionResult->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(TimeText(), "金币: +0");
    EXPECT_EQ(Money(), 40);
    EXPECT_EQ(Record(), 0.0f);
    EXPECT_EQ(mission->hud().textPlayerMoney->text, "40$");
    EXPECT_TRUE(hud_paths::Shown(*hud, "ButtonVehicleResp"));
    EXPECT_FALSE(limit->checkerPoint) << "every zone is cleared";
}

TEST_F(MissionScene, ZonesTouchedWhileIdleDoNotEndTheNextRun) {
    limit->checkerPoint = true;  // an opponent crossed the course between runs
    finish->checkerPoint = true;
    // The idle mission clears the flags of its zones during these frames.
    world.RunFrames(5);
    start->checkerPoint = true;
    // The first frame starts the run; the second would end it if an old finish or limit flag had
    // survived.
    world.RunFrames(2);
    EXPECT_TRUE(mission->StartMission);
    EXPECT_FALSE(mission->missionFail);
    EXPECT_EQ(Record(), 0.0f) << "the finish touched before the start does not count either";
}

TEST_F(MissionScene, RunningOutOfTimeFailsEvenWithTheFinishInThatFrame) {
    start->checkerPoint = true;
    world.RunFrames(1);
    // 0.01 s is less than one frame of 1/60 s, so the time runs out in the very frame that sees
    // the finish.
    mission->tempTimeMission = 0.01f;
    finish->checkerPoint = true;
    world.RunFrames(1);
    EXPECT_FALSE(mission->StartMission);
    EXPECT_EQ(mission->hud().textMissionResult->text, "Mission failed");
    EXPECT_EQ(Record(), 0.0f);

    // And without reaching the finish at all.
    world.RunSeconds(Mission::kResultSeconds + 0.1f);
    start->checkerPoint = true;
    world.RunFrames(1);
    world.RunSeconds(mission->timeMission + 0.1f);
    EXPECT_FALSE(mission->StartMission);
    EXPECT_EQ(mission->hud().textMissionResult->text, "Mission failed");
}

TEST_F(MissionScene, AStoredRecordShowsAndTurnsTheGateGreenAtTheStart) {
    // Stored before the mission is activated, because the record is read when it starts.
    PlayerPrefs::SetFloat("recOld", 9.5f);
    GameObject* root = GameObject::Create("OldMission");
    root->SetActive(false);
    auto* old = root->AddComponent<Mission>();
    old->nameMission = "Old";
    // This second mission gets only a start zone, a gate and the green material, and it writes to
    // the same HUD as the fixture's mission.
    old->checkerStart = GameObject::Create("checkerStart", &root->transform())->AddComponent<CheckerPoint>();
    GameObject* gate = GameObject::Create("StartGate", &root->transform());
    gate->AddComponent<MeshRenderer>(std::vector<std::shared_ptr<Material>>{Material::Default(), red});
    old->StartGate = gate;
    old->GreenLight = std::make_shared<Material>("GreenLight");
    root->SetActive(true);
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(old->recordMission, 9.5f);
    EXPECT_EQ(old->hud().textTimeRecord->text, "Record: 00:09.5");
    EXPECT_EQ(gate->GetComponent<MeshRenderer>()->materials[1], old->GreenLight);
}

TEST_F(MissionScene, ZonesAreSetByVehicleBlocksOnly) {
    GameObject* zoneObj = GameObject::Create("Zone");
    zoneObj->transform().SetPosition({0, 0, 0});
    // A trigger lets bodies fall through while still reporting them. This zone belongs to no
    // mission, so no mission clears its flag between frames.
    zoneObj->AddComponent<BoxCollider>(Vector3(6, 2, 6))->SetIsTrigger(true);
    auto* zone = zoneObj->AddComponent<CheckerPoint>();
    // Each body starts 4 units up and falls into the zone; only the layer decides whether it
    // counts.
    auto drop = [&](const char* name, int layer, float x) {
        GameObject* body = GameObject::Create(name);
        body->SetLayer(layer);
        body->transform().SetPosition({x, 4, 0});
        body->AddComponent<BoxCollider>(Vector3(1));
        body->AddComponent<Rigidbody>();
    };
    // Scenery goes first, since a flag already set by the block would hide whether scenery sets it
    // too.
    drop("Scenery", 0, 0);
    world.RunSeconds(1.5f);
    EXPECT_FALSE(zone->checkerPoint);
    drop("Block", kVehicleLayer, 1);
    world.RunSeconds(1.5f);
    EXPECT_TRUE(zone->checkerPoint);
}

}  // namespace
