// Every scene loads headless with its objects where scripts look for them by path; the mirror
// builds its opponents from the player's file; the map's landscape carries a vehicle.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/physics/terrain_collider.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "game/combat/targets_helper.h"
#include "game/modes/ai_spawn.h"
#include "game/modes/checker_point.h"
#include "game/modes/computer_driver.h"
#include "game/modes/mission.h"
#include "game/scenes/map_terrain.h"
#include "game/scenes/scene_registry.h"
#include "game/vehicle/vehicle_controller.h"
#include "support/game_test_environment.h"

using namespace engine;
using namespace game;

namespace {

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
    ASSERT_EQ(spawn->vehicleControllsAI.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        VehicleController* v = Vehicle("VehicleAI_" + std::to_string(i));
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(spawn->vehicleControllsAI[static_cast<size_t>(i)].get(), v);
        EXPECT_TRUE(v->IsComputerDriven());
        EXPECT_NE(v->gameObject()->GetComponent<ComputerDriver>(), nullptr);
    }
    ASSERT_NE(TargetsHelper::instanse, nullptr);
    EXPECT_TRUE(TargetsHelper::instanse->endGame);
    // The player can hand the wheel to the computer.
    EXPECT_NE(Find("PlayerVehicle")->GetComponent<ComputerDriver>(), nullptr);
}

TEST_F(Scenes, TheMirrorsOpponentsAreThePlayersOwnVehicle) {
    Load("mirror");
    for (const char* path : {"Arena/Ground", "Arena/WallEast", "PlayerVehicle"}) Find(path);
    ASSERT_NE(TargetsHelper::instanse, nullptr);
    EXPECT_TRUE(TargetsHelper::instanse->endGame);
    world.RunSeconds(1.5f);
    VehicleController* player = Vehicle("PlayerVehicle");
    ASSERT_TRUE(player && player->assembled());
    for (const char* name : {"VehicleAI_0", "VehicleAI_1"}) {
        VehicleController* copy = Vehicle(name);
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->CopiesPlayerVehicle());
        EXPECT_TRUE(copy->gameObject()->activeSelf());
        EXPECT_TRUE(copy->assembled()) << name;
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
    ASSERT_NE(TargetsHelper::instanse, nullptr);
    EXPECT_FALSE(TargetsHelper::instanse->endGame) << "every kill pays on the map";
    // Opponents near the start wake; the far ones wait.
    int awake = 0;
    for (const auto& v : spawn->vehicleControllsAI) awake += v && v->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_GT(awake, 0);
    EXPECT_LT(awake, static_cast<int>(spawn->vehicleControllsAI.size()));
}

TEST_F(Scenes, AVehicleStandsAndDrivesOnTheMapsGround) {
    Load("map");
    world.RunSeconds(2.5f);
    VehicleController* v = Vehicle("PlayerVehicle");
    ASSERT_TRUE(v && v->assembled());
    static const MapTerrain terrain;
    auto groundUnder = [&] {
        const Vector3 p = v->transform()->position();
        return p.y - terrain.HeightAt(p.x, p.z);
    };
    EXPECT_GT(groundUnder(), 0.3f);
    EXPECT_LT(groundUnder(), 2.0f) << "it rests on the ground";
    const Vector3 before = v->transform()->position();
    Input::SetAxisOverride("Vertical", 1);
    world.RunSeconds(3);
    Input::SetAxisOverride("Vertical", 0);
    EXPECT_GT(math::Distance(v->transform()->position(), before), 8.0f);
    EXPECT_GT(groundUnder(), 0.3f);
    EXPECT_LT(groundUnder(), 3.0f);
    EXPECT_GT(v->transform()->up().y, 0.8f);
}

TEST_F(Scenes, AComputerDrivenVehicleRunsTheTrenchJumpThroughGateJumpAndFinish) {
    world.LoadSceneNow("map");
    Find("AISpawn")->SetActive(false);  // nobody wakes to get in the way
    world.RunSeconds(2.5f);
    VehicleController* v = Vehicle("PlayerVehicle");
    ASSERT_TRUE(v && v->assembled());
    static const MapTerrain terrain;
    // On the road short of the start gate, facing along it.
    v->transform()->SetPositionAndRotation({-62, terrain.HeightAt(-62, -60) + 1.2f, -60},
                                           math::Euler(0, -90, 0));
    world.RunSeconds(1);
    auto* mission = Find("Missions/TrenchJump")->GetComponent<Mission>();
    ASSERT_NE(mission, nullptr);
    v->SetComputerDriven(true);
    v->computer().target = mission->checkerFinish->gameObject();
    bool started = false;
    float lowest = 100;
    for (int i = 0; i < 60 * 14; ++i) {
        world.RunFrames(1);
        started = started || mission->StartMission;
        lowest = std::min(lowest, v->transform()->position().y);
    }
    EXPECT_TRUE(started) << "a computer vehicle's blocks set the start gate too";
    EXPECT_GT(lowest, MapTerrain::kStartFieldHeight - 0.5f) << "it cleared the trench";
    EXPECT_GT(PlayerPrefs::GetFloat("recTrenchJump"), 0.0f) << "and reached the finish in time";
    EXPECT_LT(PlayerPrefs::GetFloat("recTrenchJump"), mission->timeMission);
}

}  // namespace
