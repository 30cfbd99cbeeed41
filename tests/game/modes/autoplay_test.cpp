// --autoplay: the pilot hands the player's vehicle to the computer once it is built, and the
// run goes on exactly until the battle's result is in.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "game/combat/battle_record.h"
#include "game/modes/autoplay_pilot.h"
#include "game/modes/ui_element.h"
#include "game/scenes/scene_registry.h"
#include "game/vehicle/vehicle_controller.h"
#include "support/game_test_environment.h"

using namespace engine;
using namespace game;

TEST(Autoplay, HandsTheBuiltVehicleToTheComputerAndStopsWhenTheBattleIsDecided) {
    GameTestEnvironment env{"bb-autoplay"};
    env.CopyStarterVehicle();
    Screen::SetSize(1280, 720);
    RegisterGameScenes();
    World world;
    world.LoadSceneNow("derby");
    BattleRecord::Begin(0);
    AutoplayPilot* pilot = AutoplayPilot::Place();
    world.RunFrames(1);
    EXPECT_FALSE(pilot->handedOver()) << "not before the vehicle is built";
    world.RunSeconds(1.5f);
    ASSERT_TRUE(pilot->handedOver());
    VehicleController* vehicle = UIelement::OfMainCamera()->PlayerVehicle();
    ASSERT_NE(vehicle, nullptr);
    EXPECT_TRUE(vehicle->IsComputerDriven());
    EXPECT_TRUE(vehicle->IsPlayerVehicle()) << "still the player's: its hits count for the player";

    EXPECT_TRUE(AutoplayPilot::KeepGoing());
    BattleRecord::Current().finished = true;
    EXPECT_FALSE(AutoplayPilot::KeepGoing());
    BattleRecord::Begin(0);
}
