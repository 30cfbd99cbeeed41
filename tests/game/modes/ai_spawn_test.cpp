// Which prepared computer vehicles wake and as what: the derby by its level, the map by the
// player's distance; and the derby scene's spawner reading "levelAI".
#include "game/modes/ai_spawn.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "game/scenes/scene_registry.h"
#include "game/vehicle/vehicle_scene.h"
#include "support/test_drivers.h"

using namespace vehicle_test;
using namespace game;

namespace {

// The first levels' opponents are the difficulty table's: a climb from one equal vehicle to
// one stronger and then three equal ones.
TEST(DerbyLineupTest, TheFirstThreeLevelsWakeTheirFixedOpponents) {
    // The seed plays no part in the expected values, since these levels have fixed opponents.
    RandomGenerator random(1);
    struct Case {
        int level;
        std::vector<SpawnChoice> woken;
    };
    // Each choice is a slot index and a vehicle name. Levels 0 and 1 wake only the last of four
    // slots, and level 2 wakes slots 1 to 3 and leaves slot 0 asleep.
    const Case cases[] = {
        {0, {{3, "AI_0"}}},
        {-4, {{3, "AI_0"}}},  // a negative level plays as 0
        {1, {{3, "AI_1"}}},
        {2, {{1, "AI_0"}, {2, "AI_0"}, {3, "AI_0"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const DerbyLineup lineup = AISpawn::ChooseDerby(c.level, 4, random);
        EXPECT_EQ(lineup.woken, c.woken);
        EXPECT_EQ(lineup.shootingAtAI, std::vector<bool>(4, false));
    }
}

TEST(DerbyLineupTest, HigherLevelsWakeOneToFourFromTheFirstSlotWithTheLevelsVehicle) {
    // 3 is the first level with a drawn number of opponents and 13 the last with a vehicle of its
    // own; 20 shows that higher levels stay at "AI_13".
    for (int level : {3, 7, 13, 20}) {
        SCOPED_TRACE(level);
        const std::string name = "AI_" + std::to_string(std::min(level, 13));
        std::set<size_t> counts;
        // A new generator per fixed seed makes the run repeatable, and sixty of them are enough
        // for every count from one to four to turn up.
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            RandomGenerator random(seed);
            const DerbyLineup lineup = AISpawn::ChooseDerby(level, 4, random);
            counts.insert(lineup.woken.size());
            for (size_t i = 0; i < lineup.woken.size(); ++i) {
                // The woken slots have no gaps and begin at 0, unlike the fixed levels, which fill
                // from the end.
                EXPECT_EQ(lineup.woken[i].index, static_cast<int>(i));
                EXPECT_EQ(lineup.woken[i].nameAI, name);
            }
        }
        EXPECT_EQ(counts, (std::set<size_t>{1, 2, 3, 4}));
    }
    // Fewer prepared vehicles than drawn: only those that exist wake.
    RandomGenerator random(3);
    // Level 0 wants slot 3, but only slots 0 and 1 exist, so the choice is dropped and not moved
    // to another slot.
    EXPECT_TRUE(AISpawn::ChooseDerby(0, 2, random).woken.empty());
    for (int i = 0; i < 20; ++i) EXPECT_LE(AISpawn::ChooseDerby(9, 2, random).woken.size(), 2u);
}

TEST(DerbyLineupTest, FromLevelSixEveryVehicleFightsOnlyThePlayerOneTimeInTen) {
    RandomGenerator random(5);
    int shootingAtAI = 0, draws = 0;
    for (int i = 0; i < 500; ++i) {
        for (bool b : AISpawn::ChooseDerby(5, 4, random).shootingAtAI) EXPECT_FALSE(b);
        for (bool b : AISpawn::ChooseDerby(6, 4, random).shootingAtAI) {
            shootingAtAI += b ? 1 : 0;
            ++draws;
        }
    }
    // 500 rounds of four vehicles give 2000 draws, so about 200 should be true; the tolerance
    // accepts a share from 0.07 to 0.13.
    EXPECT_NEAR(static_cast<double>(shootingAtAI) / draws, 0.1, 0.03);
}

TEST(MapVehicleTest, DrawsFromTheThirdToTheLastBuiltInVehicle) {
    RandomGenerator random(9);
    std::set<std::string> names;
    for (int i = 0; i < 400; ++i) names.insert(AISpawn::ChooseMapVehicle(random));
    std::set<std::string> wanted;
    for (int n = 3; n <= 13; ++n) wanted.insert("AI_" + std::to_string(n));
    // Comparing sets checks both directions: "AI_0" to "AI_2" must never be drawn, and each of the
    // eleven others must come up at least once in 400 draws.
    EXPECT_EQ(names, wanted);
}

class MapSpawn : public VehicleScene {
protected:
    // Puts a sleeping computer vehicle on the spawner's list. It is switched off before any frame
    // runs, so if it is active later, the spawner woke it.
    VehicleController* Prepared(Vector3 at) {
        VehicleController* v = Spawn(at);
        test_drivers::Computer(*v);
        v->gameObject()->SetActive(false);
        spawn->vehicleControllsAI.emplace_back(v);
        return v;
    }
    void SetUp() override {
        VehicleScene::SetUp();
        Ground();
        player = GameObject::Create("Player");
        GameObject* obj = GameObject::Create("AISpawn");
        spawn = obj->AddComponent<AISpawn>();
        spawn->playerObj = player;
    }
    GameObject* player = nullptr;
    AISpawn* spawn = nullptr;
};

TEST_F(MapSpawn, EachVehicleWakesOnceWhenThePlayerFirstComesWithinRange) {
    // The player stands at the origin, so the three are about 100, 400 and 600 units away and only
    // the first is within range.
    VehicleController* near = Prepared({100, 2, 0});
    VehicleController* far = Prepared({0, 2, 400});
    VehicleController* farther = Prepared({0, 2, -600});
    world.RunFrames(1);
    EXPECT_TRUE(near->gameObject()->activeSelf());
    const std::string& name = near->assembly().templateName();
    // Guards the parsing below: rfind with position 0 matches only at the start of the name, and
    // the number is read from the fourth character on.
    ASSERT_EQ(name.rfind("AI_", 0), 0u);
    const int number = std::stoi(name.substr(3));
    EXPECT_GE(number, 3);
    EXPECT_LE(number, 13);
    EXPECT_FALSE(far->gameObject()->activeSelf());
    EXPECT_FALSE(farther->gameObject()->activeSelf());

    // The woken one is destroyed; the player drives toward the next: it still wakes.
    Destroy(near->gameObject());
    // From z = 160 the next vehicle is 240 units away and wakes, while the last is now 760 away.
    // With the first check this places the range between 240 and 400.
    player->transform().SetPosition({0, 0, 160});
    world.RunFrames(2);
    EXPECT_TRUE(far->gameObject()->activeSelf());
    EXPECT_FALSE(farther->gameObject()->activeSelf());
    // A vehicle once woken is not named again.
    const std::string farName = far->assembly().templateName();
    world.RunFrames(3);
    EXPECT_EQ(far->assembly().templateName(), farName);
}

TEST_F(MapSpawn, NothingWakesWithoutAPlayerOrInTheDerby) {
    // At 10 units the vehicle is well within range, so only the missing player, and then the derby
    // flag, can keep it asleep.
    VehicleController* near = Prepared({10, 2, 0});
    spawn->playerObj = nullptr;
    world.RunFrames(2);
    EXPECT_FALSE(near->gameObject()->activeSelf());
    spawn->playerObj = player;
    spawn->ModDerby = true;
    world.RunFrames(2);
    EXPECT_FALSE(near->gameObject()->activeSelf());
}

class DerbySpawn : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        RegisterGameScenes();
    }
    // Keeps one entry per slot, with null for a vehicle that is not found, so that positions match
    // the slot numbers. The search includes inactive objects, because most opponents may be
    // asleep.
    std::vector<VehicleController*> Opponents() {
        std::vector<VehicleController*> out;
        for (int i = 0; i < 4; ++i) {
            GameObject* obj = world.FindObject("VehicleAI_" + std::to_string(i), true);
            out.push_back(obj ? obj->GetComponent<VehicleController>() : nullptr);
        }
        return out;
    }
    // Declared before the world, so it is set up first and destroyed last, and the world lives
    // entirely inside the test environment.
    GameTestEnvironment env{"bb-derby-spawn"};
    World world;
};

TEST_F(DerbySpawn, TheArenaWakesItsOpponentsByTheStoredLevel) {
    struct Case {
        int level;
        std::vector<std::string> names;  // per prepared vehicle; "" stays asleep
    };
    const Case cases[] = {{0, {"", "", "", "AI_0"}}, {1, {"", "", "", "AI_1"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Has to be stored before the scene loads, since the spawner in that scene reads the level
        // from there.
        PlayerPrefs::SetInt("levelAI", c.level);
        world.LoadSceneNow("derby");
        world.RunFrames(2);
        std::vector<VehicleController*> opponents = Opponents();
        for (size_t i = 0; i < 4; ++i) {
            ASSERT_NE(opponents[i], nullptr);
            EXPECT_TRUE(opponents[i]->IsComputerDriven());
            EXPECT_EQ(opponents[i]->gameObject()->activeSelf(), !c.names[i].empty());
            if (!c.names[i].empty()) {
                EXPECT_EQ(opponents[i]->assembly().templateName(), c.names[i]);
            }
        }
    }
    // The vehicle is certain here but the number of opponents is drawn, so the test checks each
    // awake one's name and only the bounds of the count.
    PlayerPrefs::SetInt("levelAI", 20);
    world.LoadSceneNow("derby");
    world.RunFrames(2);
    int awake = 0;
    for (VehicleController* v : Opponents()) {
        if (!v->gameObject()->activeSelf()) continue;
        ++awake;
        EXPECT_EQ(v->assembly().templateName(), "AI_13");
    }
    EXPECT_GE(awake, 1);
    EXPECT_LE(awake, 4);
}

}  // namespace
