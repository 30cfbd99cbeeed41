// The derby arena and its HUD: what the scene holds, how the HUD finds and shows the
// player's vehicle, and the HUD's buttons pressed the way a finger presses them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/audio/audio_play_log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/platform.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_driver.h"
#include "engine/ui/rect_transform.h"
#include "game/combat/targets_helper.h"
#include "game/core/block_catalog.h"
#include "game/core/block_links.h"
#include "game/core/connection_point.h"
#include "game/core/damage_data.h"
#include "game/modes/ui_element.h"
#include "game/scenes/scene_registry.h"
#include "game/vehicle/block_damage.h"
#include "game/vehicle/vehicle_controller.h"
#include "game/vehicle/vehicle_hud.h"
#include "support/game_test_environment.h"
#include "support/hud_paths.h"

using namespace engine;

using namespace game;

namespace {

// Loads the derby scene at a fixed screen size, so that buttons have the same screen rectangles on
// each run. The scenes must be registered before one can be loaded by name.
class DerbyTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        RegisterGameScenes();
    }

    // Opt-in, and called before LoadDerby: tests that need an assembled vehicle put its file in
    // place first, the others do without.
    void StarterVehicleFile() { env.CopyStarterVehicle(); }

    // Returns null if the main camera's hierarchy carries no UIelement, which is why tests assert
    // the result before using it.
    UIelement* LoadDerby() {
        world.LoadSceneNow("derby");
        return UIelement::OfMainCamera();
    }

    // Declared before the world, so the environment is set up first and torn down last, and the
    // world lives entirely inside it.
    GameTestEnvironment env{"bb-derby"};
    World world;
};

TEST_F(DerbyTest, ArenaHoldsHudRegistryPlayerVehicleAndSpawnPoints) {
    EXPECT_EQ(SceneManager::BuildIndexOf("derby"), 2);
    UIelement* hud = LoadDerby();
    ASSERT_NE(hud, nullptr) << "the HUD sits on the root of the main camera's hierarchy";
    // Vehicle code finds the HUD through VehicleHud, the modes through the main camera; both ways
    // must end at the same object.
    EXPECT_EQ(VehicleHud::Find(), hud);
    EXPECT_TRUE(hud->GetScene());
    EXPECT_EQ(hud->level(), 2);
    EXPECT_EQ(TargetsHelper::Current(), hud->GetComponent<TargetsHelper>());

    GameObject* player = world.FindObject("PlayerVehicle", true);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->GetComponent<VehicleController>(), nullptr);
    EXPECT_TRUE(player->GetComponent<VehicleController>()->IsPlayerVehicle());
    GameObject* spawns = world.FindObject("SpawnPoints", true);
    ASSERT_NE(spawns, nullptr);
    EXPECT_EQ(spawns->transform().childCount(), 6);

    for (const char* pedal : {"ButtonGas", "ButtonBreak", "ButtonLeft", "ButtonRight", "ButtonNitro"})
        EXPECT_TRUE(hud_paths::Get<ButtonInput>(*hud, std::string("PanelButtonControl/") + pedal)) << pedal;
    for (const char* bar : {hud_paths::kStrengthBar, hud_paths::kEnergyBar})
        EXPECT_TRUE(hud_paths::Get<ui::Image>(*hud, bar)) << bar;
    for (const char* text : {hud_paths::kSpeedText, hud_paths::kStrengthText, hud_paths::kRecoveryText})
        EXPECT_TRUE(hud_paths::Get<ui::Text>(*hud, text)) << text;
    for (const char* button : {"ButtonVehicleResp", "PanelMenu/ButtonExitMenu", hud_paths::kExitButton})
        EXPECT_TRUE(hud_paths::Get<ui::Button>(*hud, button)) << button;
    EXPECT_TRUE(hud_paths::Object(*hud, hud_paths::kPauseMenu));
    EXPECT_FALSE(hud->MetalHitSounds().empty());

    // Ground and walls are scenery on layer 0: rays find the floor and the walls hold.
    world.RunFrames(1);
    RaycastHit hit;
    // The mask 1u has just bit 0 set, so this ray meets layer 0 alone. It starts 20 above the
    // ground and must hit at height 0.
    ASSERT_TRUE(Physics::Raycast({10, 20, 10}, {0, -1, 0}, hit, 50, 1u));
    EXPECT_NEAR(hit.point.y, 0, 1e-3f);
    // Two level rays at height 1, one to +x and one to -z, must each meet something within 200
    // units.
    EXPECT_TRUE(Physics::Raycast({0, 1, 0}, {1, 0, 0}, 200, 1u));
    EXPECT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, -1}, 200, 1u));
}

TEST_F(DerbyTest, PlayersVehicleBindsToTheHudAndItsBarsAndTextsFollow) {
    StarterVehicleFile();
    UIelement* hud = LoadDerby();
    ASSERT_NE(hud, nullptr);
    // The prepared opponents hold their fire: the bars are to follow this test's hits only.
    for (VehicleController* v : world.FindObjectsOfType<VehicleController>(true))
        if (v->IsComputerDriven()) v->SetHoldFire(true);
    // Assembly takes time after loading. The figuresReady check below stops the test here if it is
    // not done, before unfilled figures are compared.
    world.RunSeconds(1.5f);
    auto* vehicle = world.FindObject("PlayerVehicle", true)->GetComponent<VehicleController>();
    ASSERT_TRUE(vehicle->assembly().figuresReady());
    EXPECT_EQ(hud->PlayerVehicle(), vehicle);
    ui::Image* strengthBar = hud_paths::Get<ui::Image>(*hud, hud_paths::kStrengthBar);
    ASSERT_TRUE(strengthBar);
    EXPECT_EQ(hud_paths::Text(*hud, hud_paths::kStrengthText),
              std::to_string(static_cast<int>(vehicle->stats().strength())));
    EXPECT_FLOAT_EQ(strengthBar->fillAmount(), 1.0f);
    EXPECT_EQ(hud_paths::Text(*hud, hud_paths::kRecoveryText).back(), 's');
    // The number in front varies in length, so the unit is compared from the end: "0 km/h" has six
    // characters, and the last five are " km/h".
    const std::string speed = hud_paths::Text(*hud, hud_paths::kSpeedText);
    EXPECT_EQ(speed.substr(speed.size() - 5), " km/h");

    // Blocks take their hit sounds from the HUD.
    ConnectionPoint* cabin = vehicle->blocks().cabin();
    ASSERT_NE(cabin, nullptr);
    EXPECT_TRUE(cabin->myAudio);
    EXPECT_EQ(cabin->sndMetalHit.size(), hud->MetalHitSounds().size());

    // A hit on the cabin lowers the vehicle's strength, and the bar follows.
    AudioPlayLog::Clear();
    // Half the maximum is taken off a full vehicle. The play log was cleared just before, so the
    // one entry expected below belongs to this hit.
    ApplyDamage(*cabin, {vehicle->stats().maxStrength() / 2});
    EXPECT_EQ(AudioPlayLog::recent().size(), 1u);
    // rfind with position 0 tests for a prefix; which of the hit sounds was picked does not
    // matter.
    EXPECT_EQ(AudioPlayLog::recent().front().clip.rfind("metal_hit_", 0), 0u);
    // The HUD is refreshed by the running frames, not by the hit itself.
    world.RunFrames(2);
    // Whole-number halves: with a maximum of 301 the hit takes 150 and the text reads "151". The
    // bar then stands at about 0.502, which is why the limit below is 0.51 and not 0.5.
    EXPECT_EQ(hud_paths::Text(*hud, hud_paths::kStrengthText),
              std::to_string(static_cast<int>(vehicle->stats().maxStrength()) -
                             static_cast<int>(vehicle->stats().maxStrength()) / 2));
    EXPECT_LT(strengthBar->fillAmount(), 0.51f);
}

TEST_F(DerbyTest, HoldingTheGasButtonDrivesThePlayerOnAPhone) {
    // Starts from the current options and changes touch alone, before the scene loads, so the HUD
    // comes up on a touch device.
    PlatformOptions phone = Platform::options();
    phone.touch = true;
    Platform::Configure(phone);
    StarterVehicleFile();
    UIelement* hud = LoadDerby();
    world.RunSeconds(1.5f);
    auto* vehicle = world.FindObject("PlayerVehicle", true)->GetComponent<VehicleController>();
    ASSERT_TRUE(vehicle->assembly().figuresReady());
    // Taken after the vehicle is assembled and has settled, so the distance below comes from
    // driving and not from the drop at the start.
    const Vector3 start = vehicle->transform()->position();

    ui::PointerDriver finger(world);
    GameObject* gas = hud_paths::Object(*hud, "PanelButtonControl/ButtonGas");
    ASSERT_TRUE(gas);
    Rect r = ui::ScreenRectOf(gas);
    finger.Press(r.Center());
    // The button reports its value as soon as it is pressed, with no frame in between; the
    // vehicle's throttle follows once frames run.
    EXPECT_EQ(hud->ButtonValue(HudButton::Gas), 1.0f);
    EXPECT_EQ(hud->ButtonValue(HudButton::Break), 0.0f);
    for (int i = 0; i < 120; ++i) finger.Frame();
    EXPECT_FLOAT_EQ(vehicle->controls().throttle, 1.0f);
    const Vector3 moved = vehicle->transform()->position() - start;
    // Checks z rather than the distance, so rolling backwards or sideways would not pass.
    EXPECT_GT(moved.z, 3.0f) << "two seconds of gas push the vehicle forward";
    finger.Release();
    EXPECT_EQ(hud->ButtonValue(HudButton::Gas), 0.0f);
    // One frame passes the released button on to the vehicle's controls.
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(vehicle->controls().throttle, 0.0f);
}

TEST_F(DerbyTest, TheAutoBattleSwitchHandsTheWheelToTheComputerAndBackMidBattle) {
    PlatformOptions phone = Platform::options();
    phone.touch = true;
    Platform::Configure(phone);
    StarterVehicleFile();
    UIelement* hud = LoadDerby();
    // Nobody shoots the player's vehicle while the switch is tried.
    for (VehicleController* v : world.FindObjectsOfType<VehicleController>(true))
        if (v->IsComputerDriven()) v->SetHoldFire(true);
    world.RunSeconds(1.5f);
    auto* vehicle = world.FindObject("PlayerVehicle", true)->GetComponent<VehicleController>();
    ASSERT_TRUE(vehicle->assembly().figuresReady());
    // Kept to compare by identity later: switching back must return this very driver, not a new
    // one of the same kind.
    VehicleDriver* player = vehicle->driver();
    ASSERT_EQ(player->kind(), DriverKind::Player);
    ui::PointerDriver finger(world);
    // Runs frames through the finger, so a button pressed before stays held meanwhile. The result
    // is the straight distance between start and end, whatever the direction.
    const auto travelled = [&](int frames) {
        const Vector3 from = vehicle->transform()->position();
        for (int i = 0; i < frames; ++i) finger.Frame();
        return math::Distance(vehicle->transform()->position(), from);
    };

    // Twice over: what a hand-over leaves behind must not stop the next driver.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(finger.Click("HUD/Canvas/buttonOnAI"));
        ASSERT_TRUE(vehicle->IsComputerDriven());
        EXPECT_TRUE(vehicle->IsPlayerVehicle()) << "its hits still count for the player";
        EXPECT_EQ(vehicle->standIn(), player) << "the player's driver waits to take it back";
        EXPECT_GT(travelled(180), 3.0f) << "the computer drives it";

        // The same button switches back; which way it goes depends on who is driving at the
        // moment.
        ASSERT_TRUE(finger.Click("HUD/Canvas/buttonOnAI"));
        ASSERT_FALSE(vehicle->IsComputerDriven());
        EXPECT_EQ(vehicle->driver(), player);
        // Lifts the finger before the roll-out, so that a throttle left above zero could only come
        // from the computer's last controls.
        finger.Release();
        for (int i = 0; i < 90; ++i) finger.Frame();  // rolls out: no gas, no drive
        EXPECT_FLOAT_EQ(vehicle->controls().throttle, 0.0f) << "the computer's controls do not linger";
        finger.Press(ui::ScreenRectOf(hud_paths::Object(*hud, "PanelButtonControl/ButtonGas")).Center());
        EXPECT_GT(travelled(120), 3.0f) << "the player drives it again";
        EXPECT_FLOAT_EQ(vehicle->controls().throttle, 1.0f);
        // The next round must begin without the gas held, or the computer's drive would start
        // under the player's input.
        finger.Release();
    }
}

// One reading for the energy bar: fill is energy divided by max, and red is expected strictly
// below a fifth, so 40 of 200 keeps the bar's own colour.
struct EnergyCase {
    const char* what;
    float energy, max;
    bool red;
    float fill;
};

TEST_F(DerbyTest, EnergyBarTurnsRedBelowAFifthAndStrengthNeverShowsNegative) {
    UIelement* hud = LoadDerby();
    world.RunFrames(1);
    ui::Image* energyBar = hud_paths::Get<ui::Image>(*hud, hud_paths::kEnergyBar);
    ui::Image* strengthBar = hud_paths::Get<ui::Image>(*hud, hud_paths::kStrengthBar);
    ASSERT_TRUE(energyBar && strengthBar);
    // Read before the first ShowEnergy call of this test, as the colour the bar has to return to.
    const Color own = energyBar->color;
    // The order counts, since the cases share one bar: the second turns it red, the third keeps it
    // red, and the fourth must bring its own colour back.
    const EnergyCase cases[] = {
        {"full", 200, 200, false, 1},        {"30 of 200 is low", 30, 200, true, 0.15f},
        {"still low", 10, 200, true, 0.05f}, {"exactly a fifth is fine again", 40, 200, false, 0.2f},
        {"empty", 0, 200, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        hud->ShowEnergy(c.energy, c.max);
        Color col = energyBar->color;
        // Red replaces the hue but keeps the bar's own alpha.
        if (c.red)
            EXPECT_EQ(col, (Color{1, 0, 0, own.a}));
        else
            EXPECT_EQ(col, own);
        EXPECT_NEAR(energyBar->fillAmount(), c.fill, 1e-5f);
    }

    hud->ShowStrength(80, 100);
    EXPECT_EQ(hud_paths::Text(*hud, hud_paths::kStrengthText), "80");
    // Unclamped this would read "-5" with a fill of -0.05; text and bar must both stop at zero.
    hud->ShowStrength(-5, 100);
    EXPECT_EQ(hud_paths::Text(*hud, hud_paths::kStrengthText), "0");
    EXPECT_FLOAT_EQ(strengthBar->fillAmount(), 0);
}

TEST_F(DerbyTest, PauseMenuTogglesAndItsExitLeadsToTheGarage) {
    UIelement* hud = LoadDerby();
    world.RunFrames(1);
    EXPECT_FALSE(hud_paths::Shown(*hud, hud_paths::kPauseMenu));

    ui::PointerDriver finger(world);
    ASSERT_TRUE(finger.Click("HUD/Canvas/ButtonMenu"));
    EXPECT_TRUE(hud_paths::Shown(*hud, hud_paths::kPauseMenu));
    ASSERT_TRUE(finger.Click("HUD/Canvas/PanelMenu/ButtonResume"));
    EXPECT_FALSE(hud_paths::Shown(*hud, hud_paths::kPauseMenu));
    ASSERT_TRUE(finger.Click("HUD/Canvas/ButtonMenu"));
    ASSERT_TRUE(finger.Click("HUD/Canvas/PanelMenu/ButtonExitMenu"));
    // The change of scene is carried out by this frame. The hud pointer belongs to the derby, so
    // it is not used after this point.
    world.RunFrames(1);
    EXPECT_EQ(world.activeScene().name(), "garage");
    EXPECT_EQ(UIelement::OfMainCamera(), nullptr) << "the garage has no battle HUD";
}

TEST_F(DerbyTest, ThePauseMenuStopsTheBattleAndSaysSo) {
    StarterVehicleFile();
    UIelement* hud = LoadDerby();
    world.RunSeconds(4);  // assembled, registered, the opponent on its way
    VehicleController* own = hud->PlayerVehicle();
    ASSERT_NE(own, nullptr);
    // With the throttle held, a pause that failed to stop the vehicle would show up as movement; a
    // vehicle at rest would prove nothing.
    Input::SetAxisOverride("Vertical", 1);  // the player holds the throttle throughout
    world.RunSeconds(1);
    ui::PointerDriver finger(world);
    ASSERT_TRUE(finger.Click("HUD/Canvas/ButtonMenu"));
    ASSERT_TRUE(hud->paused());
    GameObject* title = world.FindObject("HUD/Canvas/PanelMenu/TextPause", true);
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->activeInHierarchy());
    EXPECT_EQ(title->GetComponent<ui::Text>()->text, "Paused");

    // Recorded once the pause is in force. The comparisons are exact on purpose: even one step of
    // game time or physics would change them.
    const float clock = Time::time;
    const Vector3 at = own->transform()->position();
    const int strength = own->stats().strength();
    const float energy = own->stats().energy();
    // The frames still run here although the game clock stands, so what is tested is the pause
    // itself and not an idle world.
    world.RunSeconds(5);
    EXPECT_EQ(Time::time, clock) << "game time stands still";
    EXPECT_EQ(own->transform()->position(), at) << "nothing moves";
    EXPECT_EQ(static_cast<int>(own->stats().strength()), strength);
    EXPECT_EQ(static_cast<float>(own->stats().energy()), energy);

    ASSERT_TRUE(finger.Click("HUD/Canvas/PanelMenu/ButtonResume"));
    EXPECT_FALSE(hud->paused());
    world.RunSeconds(1);
    // Cleared after the second of driving, which needs it. The override is held by Input rather
    // than by this world, so it would otherwise outlast the test.
    Input::ClearAxisOverride("Vertical");
    EXPECT_GT(Time::time, clock + 0.9f);
    EXPECT_GT(math::Distance(own->transform()->position(), at), 0.5f) << "the battle goes on";

    // Leaving from the pause menu leaves the clock running for the garage.
    ASSERT_TRUE(finger.Click("HUD/Canvas/ButtonMenu"));
    ASSERT_TRUE(finger.Click("HUD/Canvas/PanelMenu/ButtonExitMenu"));
    world.RunFrames(1);
    // timeScale is global and survives the change of scene; left at the pause's value it would
    // freeze the garage too.
    EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(DerbyTest, RespawnButtonRunsOnlyTheVehiclesAction) {
    UIelement* hud = LoadDerby();
    world.RunFrames(1);
    int first = 0, second = 0;
    hud->SetRespawnAction([&] { ++first; });
    // Setting an action replaces the earlier one instead of adding to it, so a click must raise
    // the second counter alone.
    hud->SetRespawnAction([&] { ++second; });
    ui::PointerDriver finger(world);
    ASSERT_TRUE(finger.Click("HUD/Canvas/ButtonVehicleResp"));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    hud->ShowRespawnButton(false);
    // Click returns false when the button cannot be reached, and the action must not run either.
    EXPECT_FALSE(finger.Click("HUD/Canvas/ButtonVehicleResp"));
    EXPECT_EQ(second, 1);
}

}  // namespace
