// Every scene loads headless with its objects where scripts look for them by path; the mirror
// builds its opponents from the player's file; the map's landscape carries a vehicle.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/terrain_collider.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "game/combat/battle_record.h"
#include "game/combat/radar.h"
#include "game/combat/targets_helper.h"
#include "game/core/localization_text.h"
#include "game/modes/ai_spawn.h"
#include "game/modes/autoplay_pilot.h"
#include "game/modes/checker_point.h"
#include "game/modes/computer_driver.h"
#include "game/modes/mission.h"
#include "game/modes/ui_element.h"
#include "game/scenes/map_terrain.h"
#include "game/scenes/scene_registry.h"
#include "game/services/firecasts.h"
#include "game/vehicle/vehicle_controller.h"
#include "support/game_test_environment.h"

using namespace engine;
using namespace game;

namespace {

// Loads each scene by name and checks its wiring: objects found by path, the links between
// components, and then behaviour over time such as driving, missions and a whole autoplayed
// battle. Load runs just two frames, enough for the objects to exist, and tests that need
// assembled vehicles run seconds more before they ask for figuresReady. Find and Vehicle report a
// missing path on their own, which is why some tests call Find without using the result.
// Preferences, analytics events, the battle record and the language are reached through static
// calls, so tests clear or reset those they depend on.
class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        RegisterGameScenes();
        env.CopyStarterVehicle();
    }
    void Load(const char* name) {
        world.LoadSceneNow(name);
        world.RunFrames(2);
    }
    // Reports a missing object but carries on and returns null: a fatal assertion is only allowed
    // in a function returning void.
    GameObject* Find(const std::string& path) {
        GameObject* obj = world.FindObject(path, true);
        EXPECT_NE(obj, nullptr) << path;
        return obj;
    }
    VehicleController* Vehicle(const std::string& path) {
        GameObject* obj = Find(path);
        return obj ? obj->GetComponent<VehicleController>() : nullptr;
    }
    GameTestEnvironment env{"bb-scenes"};
    World world;
};

TEST_F(Scenes, BuildIndicesFollowTheModeNumbers) {
    // The index is also the level number in the analytics events: the derby is 2 here and its
    // level start is logged with the value 2.
    EXPECT_EQ(SceneManager::BuildIndexOf("garage"), 0);
    EXPECT_EQ(SceneManager::BuildIndexOf("map"), 1);
    EXPECT_EQ(SceneManager::BuildIndexOf("derby"), 2);
    EXPECT_EQ(SceneManager::BuildIndexOf("mirror"), 3);
}

TEST_F(Scenes, TheGarageIsAWorkshop) {
    Load("garage");
    for (const char* path :
         {"Workshop/Ground", "Workshop/WallBack", "Workshop/WallLeft", "Workshop/WallRight",
          "Workshop/WallFront", "Workshop/Workbench", "GarageVehicle"})
        Find(path);
    RaycastHit hit;
    // Ten units above the floor with a reach of 20, the ray meets it halfway; the mask 1u admits
    // layer 0 alone.
    ASSERT_TRUE(Physics::Raycast({3, 10, 3}, {0, -1, 0}, hit, 20, 1u));
    EXPECT_NEAR(hit.point.y, 0, 1e-3f) << "the floor is where the wheels stand";
}

TEST_F(Scenes, TheDerbyHoldsFourPreparedOpponentsAndEndsWhenTheyAreGone) {
    Load("derby");
    for (const char* path : {"Arena/Ground", "Arena/WallNorth", "Arena/CentreBlock", "Arena/RampWest",
                             "SpawnPoints/SpawnPoint_5", "PlayerVehicle", "AISpawn"})
        Find(path);
    auto* spawn = Find("AISpawn")->GetComponent<AISpawn>();
    ASSERT_NE(spawn, nullptr);
    EXPECT_TRUE(spawn->ModDerby);
    // Asserted, because the loop below indexes the list four times.
    ASSERT_EQ(spawn->vehicleControllsAI.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        VehicleController* v = Vehicle("VehicleAI_" + std::to_string(i));
        ASSERT_NE(v, nullptr);
        // List order and object names have to agree: entry 2 must be VehicleAI_2.
        EXPECT_EQ(spawn->vehicleControllsAI[static_cast<size_t>(i)].get(), v);
        EXPECT_TRUE(v->IsComputerDriven());
        EXPECT_NE(dynamic_cast<ComputerDriver*>(v->driver()), nullptr);
    }
    ASSERT_NE(TargetsHelper::Current(), nullptr);
    EXPECT_TRUE(TargetsHelper::Current()->endGame());
    // The player can hand the wheel to the computer.
    EXPECT_NE(dynamic_cast<ComputerDriver*>(Vehicle("PlayerVehicle")->standIn()), nullptr);
}

// The radar's camera draws over the main view: from the first frame it keeps to its corner.
TEST_F(Scenes, EveryBattleOpensOnItsSceneWithTheRadarInItsCorner) {
    for (const char* scene : {"derby", "mirror", "map"}) {
        world.LoadSceneNow(scene);
        // One frame instead of Load's two, since a radar that shrinks to its corner only on the
        // second frame would pass unnoticed.
        world.RunFrames(1);
        ASSERT_NE(Radar::Current(), nullptr) << scene;
        ASSERT_NE(Radar::Current()->radar_camera, nullptr) << scene;
        const Rect view = Radar::Current()->radar_camera->rect;
        // The view is given in fractions of the screen, so width times height is the share it
        // covers: 0.2 by 0.35 is 0.07 and passes, while a full-screen view gives 1.
        EXPECT_LT(view.width * view.height, 0.1f) << scene << ": the radar covers the battle";
        EXPECT_LE(view.x + view.width, 1.0f) << scene;
    }
}

// Thrown under the floor or over the wall, a vehicle is set back on the arena's floor at rest.
TEST_F(Scenes, AVehicleOutOfTheArenaIsPutBackOnItsFloor) {
    Load("derby");
    world.RunSeconds(3);
    VehicleController* own = Vehicle("PlayerVehicle");
    ASSERT_TRUE(own && own->body());
    // Three ways out: far off along x and below the floor, beyond the wall along z at normal
    // height, and inside the walls but under the floor. A check of the height alone would miss the
    // second, a check of the walls alone the third.
    for (const Vector3 out : {Vector3(-963, -15, -10), Vector3(10, 2, 75), Vector3(0, -5, 0)}) {
        own->transform()->SetPosition(out);
        // Far above the limit of 20 checked below, so the speed has to be cleared along with the
        // position.
        own->body()->SetVelocity({300, 0, 0});
        world.RunFrames(2);
        const Vector3 p = own->transform()->position();
        EXPECT_LT(std::fabs(p.x), 60.0f) << out.x;
        EXPECT_LT(std::fabs(p.z), 60.0f) << out.z;
        EXPECT_GT(p.y, -0.5f) << "on the floor, not under it";
        EXPECT_LT(math::Magnitude(own->body()->velocity()), 20.0f) << "set down at rest";
    }
}

TEST_F(Scenes, ABattleCountsItsLevelFromLoadToLeaving) {
    Load("garage");  // the analytics object comes with the garage and stays
    // Cleared after the garage has loaded, so that the final count of two covers the derby's start
    // and end alone.
    Firecasts::ClearEvents();
    Load("derby");
    // Name, parameter and value must all match in one and the same event.
    auto has = [](const char* name, int level) {
        for (const Firecasts::Event& e : Firecasts::events())
            if (e.name == name && e.parameter == Firecasts::kLevelParameter && e.value == level) return true;
        return false;
    };
    EXPECT_TRUE(has(Firecasts::kLevelStart, 2));
    EXPECT_FALSE(has(Firecasts::kLevelEnd, 2));
    // Loading another scene is what ends the level; no separate call is made for it.
    Load("garage");
    EXPECT_TRUE(has(Firecasts::kLevelEnd, 2));
    EXPECT_EQ(Firecasts::events().size(), 2u);  // once each, nothing for the garage
}

TEST_F(Scenes, TheMirrorsOpponentsAreThePlayersOwnVehicle) {
    Load("mirror");
    for (const char* path : {"Arena/Ground", "Arena/WallEast", "PlayerVehicle"}) Find(path);
    ASSERT_NE(TargetsHelper::Current(), nullptr);
    EXPECT_TRUE(TargetsHelper::Current()->endGame());
    // The two frames of Load are too few for assembly, and the block counts below mean something
    // only once the figures are ready.
    world.RunSeconds(1.5f);
    VehicleController* player = Vehicle("PlayerVehicle");
    ASSERT_TRUE(player && player->assembly().figuresReady());
    for (const char* name : {"VehicleAI_0", "VehicleAI_1"}) {
        VehicleController* copy = Vehicle(name);
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->assembly().CopiesPlayerVehicle());
        EXPECT_TRUE(copy->gameObject()->activeSelf());
        EXPECT_TRUE(copy->assembly().figuresReady()) << name;
        // Equal counts back up the flag above: the copy was really built with as many blocks as
        // the player's vehicle.
        EXPECT_EQ(copy->blocks().count(), player->blocks().count());
    }
}

TEST_F(Scenes, TheMapIsALandscapeWithMissionsAndOpponentsSpreadOverIt) {
    Load("map");
    auto* terrain = Find("Terrain")->GetComponent<TerrainCollider>();
    ASSERT_NE(terrain, nullptr);
    const Vector2 size = terrain->heightField().size();
    EXPECT_GE(size.x, 600);
    EXPECT_GE(size.y, 600);
    EXPECT_GT(terrain->heightField().MaxHeight() - terrain->heightField().MinHeight(), 20) << "hills";

    int missions = 0;
    for (const char* name : {"Sprint", "HillClimb", "TrenchJump"}) {
        const std::string root = std::string("Missions/") + name;
        auto* mission = Find(root)->GetComponent<Mission>();
        ASSERT_NE(mission, nullptr) << root;
        ++missions;
        EXPECT_EQ(mission->nameMission, name);
        EXPECT_GT(mission->timeMission, 0);
        EXPECT_GT(mission->addMoney, 0);
        // The mission holds direct links to its checkers; they must be the very objects found by
        // path, not others of the same kind.
        EXPECT_EQ(mission->checkerStart.get(), Find(root + "/checkerStart")->GetComponent<CheckerPoint>());
        EXPECT_EQ(mission->checkerFinish.get(), Find(root + "/checkerFinish")->GetComponent<CheckerPoint>());
        EXPECT_FALSE(mission->checkerLimits.empty());
        Find(root + "/checkerLimit_0");
        Find(root + "/StartGate");
        EXPECT_FALSE(Find(root + "/ActivateObj")->activeSelf()) << "course markers wait for the start";
    }
    EXPECT_EQ(missions, 3);

    auto* spawn = Find("AISpawn")->GetComponent<AISpawn>();
    ASSERT_NE(spawn, nullptr);
    EXPECT_FALSE(spawn->ModDerby);
    EXPECT_EQ(spawn->playerObj.get(), Find("PlayerVehicle"));
    EXPECT_GE(spawn->vehicleControllsAI.size(), 8u);
    ASSERT_NE(TargetsHelper::Current(), nullptr);
    // The derby and the mirror have this flag set; the map must not.
    EXPECT_FALSE(TargetsHelper::Current()->endGame()) << "every kill pays on the map";
    // Nobody waits on a course: a computer vehicle circling its post in a limit zone would
    // fail the player's run.
    for (const char* name : {"Sprint", "HillClimb", "TrenchJump"}) {
        auto* mission = Find(std::string("Missions/") + name)->GetComponent<Mission>();
        const Vector3 a = mission->checkerStart->transform()->position();
        const Vector3 b = mission->checkerFinish->transform()->position();
        // Courses are measured flat on x and z, so a hill between a vehicle and the road adds
        // nothing to the distance.
        const Vector2 from{a.x, a.z}, along = Vector2{b.x, b.z} - from;
        for (const auto& v : spawn->vehicleControllsAI) {
            const Vector3 p = v->transform()->position();
            // How far along the course the nearest point lies, from 0 at the start to 1 at the
            // finish. For a course from (0, 0) to (0, 100) and a vehicle at (50, 30), t is 3000 /
            // 10000 = 0.3, the nearest point (0, 30) and the distance 50, which passes. A vehicle
            // at (30, 150) gives 1.5, is held to 1 and measured to the finish, about 58. Start and
            // finish must differ, or the division is by zero.
            const float t =
                std::clamp(glm::dot(Vector2{p.x, p.z} - from, along) / glm::dot(along, along), 0.0f, 1.0f);
            EXPECT_GT(glm::length(Vector2{p.x, p.z} - (from + along * t)), 40.0f)
                << v->gameObject()->name() << " waits on the " << name << " course";
        }
    }
    // Opponents near the start wake; the far ones wait.
    int awake = 0;
    for (const auto& v : spawn->vehicleControllsAI) awake += v && v->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_GT(awake, 0);
    // Together with the check above: at least one is awake and at least one still waits.
    EXPECT_LT(awake, static_cast<int>(spawn->vehicleControllsAI.size()));
}

TEST_F(Scenes, AVehicleStandsAndDrivesOnTheMapsGround) {
    Load("map");
    world.RunSeconds(2.5f);
    VehicleController* v = Vehicle("PlayerVehicle");
    ASSERT_TRUE(v && v->assembly().figuresReady());
    // The test asks its own MapTerrain for heights, not the scene's collider, so the two must
    // describe the same ground.
    static const MapTerrain terrain;
    // Height of the vehicle's origin over the ground below it, worked out afresh at each call, so
    // it follows the vehicle as it drives.
    auto groundUnder = [&] {
        const Vector3 p = v->transform()->position();
        return p.y - terrain.HeightAt(p.x, p.z);
    };
    // Below 0.3 the vehicle would be sinking in. The upper limit is 2 at rest and 3 after driving,
    // when it may still be bouncing on a slope.
    EXPECT_GT(groundUnder(), 0.3f);
    EXPECT_LT(groundUnder(), 2.0f) << "it rests on the ground";
    const Vector3 before = v->transform()->position();
    Input::SetAxisOverride("Vertical", 1);
    world.RunSeconds(3);
    // An override stays in force until it is replaced, so the throttle is put back to zero.
    Input::SetAxisOverride("Vertical", 0);
    EXPECT_GT(math::Distance(v->transform()->position(), before), 8.0f);
    EXPECT_GT(groundUnder(), 0.3f);
    EXPECT_LT(groundUnder(), 3.0f);
    // An up vector with y above 0.8 means a tilt of less than about 37 degrees.
    EXPECT_GT(v->transform()->up().y, 0.8f);
}

// Each mission driven by the computer from short of its start gate toward its finish: it
// starts the mission with its own blocks, stays out of the limit zones and sets a record.
TEST_F(Scenes, AComputerDrivenVehicleFinishesEveryMapMission) {
    struct Course {
        const char* name;
        Vector2 from;  // on the road short of the start gate
        float yaw;     // along the road
    };
    for (const Course& c : {Course{"Sprint", {0, 12}, 0}, Course{"HillClimb", {150, -42}, 0},
                            Course{"TrenchJump", {-62, -60}, -90}}) {
        SCOPED_TRACE(c.name);
        // Loaded anew for each course, so the driver, position and mission state of the last one
        // do not carry over.
        world.LoadSceneNow("map");
        Find("AISpawn")->SetActive(false);  // nobody wakes to get in the way
        world.RunSeconds(2.5f);
        VehicleController* v = Vehicle("PlayerVehicle");
        ASSERT_TRUE(v && v->assembly().figuresReady());
        static const MapTerrain terrain;
        // Set 1.2 above the ground at that spot; the second that follows lets it drop and settle
        // before the computer takes over.
        v->transform()->SetPositionAndRotation(
            {c.from.x, terrain.HeightAt(c.from.x, c.from.y) + 1.2f, c.from.y}, math::Euler(0, c.yaw, 0));
        world.RunSeconds(1);
        auto* mission = Find(std::string("Missions/") + c.name)->GetComponent<Mission>();
        ASSERT_NE(mission, nullptr);
        ASSERT_TRUE(v->HandOver());
        // Only the finish is given as the goal. The start gate is crossed because it stands on the
        // way, and so the mission begins.
        v->targeting().SetDriveTarget(mission->checkerFinish->gameObject());
        bool started = false;
        float lowest = 100;
        const std::string key = std::string("rec") + c.name;
        // At 60 frames a second this allows 40 seconds. A record of 0 means none is stored yet, so
        // the loop ends on the frame after the mission writes one.
        for (int i = 0; i < 60 * 40 && PlayerPrefs::GetFloat(key) == 0; ++i) {
            world.RunFrames(1);
            // Remembered once seen, because the flag need not still be set when the loop ends.
            started = started || mission->StartMission;
            lowest = std::min(lowest, v->transform()->position().y);
        }
        EXPECT_TRUE(started) << "a computer vehicle's blocks set the start gate too";
        EXPECT_GT(PlayerPrefs::GetFloat(key), 0.0f) << "it reached the finish in time, clear of the limits";
        EXPECT_EQ(mission->hud().textMissionResult->text,
                  LocalizationText::GetText("text_mission_successful"));
        EXPECT_LT(PlayerPrefs::GetFloat(key), mission->timeMission);
        if (std::string(c.name) == "TrenchJump") {
            // Lowest height over the whole run, not the last one: a dip into the trench would
            // count even if the vehicle climbed out again.
            EXPECT_GT(lowest, MapTerrain::kStartFieldHeight - 0.5f) << "it cleared the trench";
        }
    }
}

// Autoplay plays the mirror to its end: the result routine runs and the run may stop.
TEST_F(Scenes, AutoplayFinishesTheMirror) {
    world.LoadSceneNow("mirror");
    BattleRecord::Begin(0);
    AutoplayPilot::Place();
    // A cap of 18000 frames, five minutes at 60 a second, so a battle that never ends fails the
    // checks below and does not hang the test.
    for (int i = 0; i < 60 * 300 && AutoplayPilot::KeepGoing(); ++i) world.RunFrames(1);
    EXPECT_TRUE(BattleRecord::Current().finished);
    EXPECT_FALSE(AutoplayPilot::KeepGoing());
    // The record is static, so it is begun again to keep this battle's finished flag from reaching
    // the next test.
    BattleRecord::Begin(0);
}

// Every battle scene reads its HUD in the player's language and carries the mission display.
TEST_F(Scenes, BattleScenesShowTheHudInThePlayersLanguage) {
    // Stored before the first load, so that the scenes come up in the chosen language.
    PlayerPrefs::SetInt("setLang", 1);
    PlayerPrefs::SetInt("gameLang", 1);  // Russian
    for (const char* scene : {"derby", "mirror", "map", "range"}) {
        SCOPED_TRACE(scene);
        Load(scene);
        Find("Localization");
        Find("OptionsGame");
        UIelement* hud = UIelement::OfMainCamera();
        ASSERT_NE(hud, nullptr);
        // Fixed text on purpose: a comparison with GetText would hold in any language, so these
        // literals and the RU check below are what pin the language down.
        EXPECT_EQ(Find("HUD/Canvas/PanelMenu/ButtonResume/Text")->GetComponent<ui::Text>()->text,
                  "Продолжить");
        EXPECT_EQ(Find("HUD/Canvas/PanelMenu/ButtonExitMenu/Text")->GetComponent<ui::Text>()->text, "Выйти");
        // A missing object or component yields "(none)", which fails the comparison with a
        // readable message and spares a null access.
        const auto text = [&](const std::string& path) {
            GameObject* obj = Find("HUD/Canvas/" + path);
            ui::Text* t = obj ? obj->GetComponent<ui::Text>() : nullptr;
            return t ? t->text : std::string("(none)");
        };
        EXPECT_EQ(text("ButtonExit/Text"), "В гараж");
        EXPECT_EQ(text("PanelDestroyEnemy/textDestroyed"), LocalizationText::GetText("textDestroyed"));
        EXPECT_EQ(text("PanelDestroyEnemy/PanelMoney/Button2xMoney/text_watch_ads"),
                  LocalizationText::GetText("text_watch_ads"));
        EXPECT_EQ(LocalizationText::GetLanguage(), "RU");

        const MissionHud mission = hud->MissionDisplay();
        ASSERT_TRUE(mission.PanelMission);
        EXPECT_FALSE(mission.PanelMission->activeSelf()) << "hidden until a mission starts";
        // The constants are names of children of the mission panel. Within this loop, text is such
        // a name and hides the lambda above.
        for (const char* text : {MissionHud::kTimeText, MissionHud::kRecordText, MissionHud::kResultText})
            Find(std::string("HUD/Canvas/PanelMission/") + text);
        ASSERT_TRUE(mission.textPlayerMoney);
        EXPECT_NE(hud->GetComponent<AudioSource>(), nullptr);
        // All three clips are asserted first, because their names are read through the pointers
        // below.
        ASSERT_TRUE(mission.sndStartMission && mission.sndMissionComplete && mission.sndLevelLose);
        EXPECT_EQ(mission.sndStartMission->name, "mission_start");
        EXPECT_EQ(mission.sndMissionComplete->name, "mission_complete");
        EXPECT_EQ(mission.sndLevelLose->name, "mission_lose");
    }
    // The language is static state and would otherwise stay Russian for the tests that follow.
    LocalizationText::Reset();
}

}  // namespace
