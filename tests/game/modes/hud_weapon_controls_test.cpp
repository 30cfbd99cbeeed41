// The battle HUD's weapon controls: the auto-fire panel shows one switch per weapon kind the
// vehicle carries and colours its button by the switches; the auto-battle switch hands the
// vehicle to the computer; the bars change colour and clamp as a player reads them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/render_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_driver.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/combat/gun_vehicle.h"
#include "game/core/localization_text.h"
#include "game/modes/ui_element.h"
#include "game/scenes/scene_registry.h"
#include "game/vehicle/vehicle_controller.h"
#include "support/game_test_environment.h"
#include "support/hud_paths.h"
#include "support/weapon_entry.h"

using namespace engine;
using namespace game;

namespace {

// The position is the kind's number in the helpers below: 0 machine gun, 1 sniper, 2 rocket, 3
// grenade. A changed order would make the tests look at the wrong switch.
constexpr const char* kKindPaths[] = {
    "HUD/Canvas/PanelActiveGun/ButtonMachine", "HUD/Canvas/PanelActiveGun/ButtonSniper",
    "HUD/Canvas/PanelActiveGun/ButtonRocket", "HUD/Canvas/PanelActiveGun/ButtonGrenade"};

// Alpha is left out, so a button that differs only in transparency still counts as the same
// colour.
bool SameRgb(Color a, Color b) {
    return std::abs(a.r - b.r) < 1e-5f && std::abs(a.g - b.g) < 1e-5f && std::abs(a.b - b.b) < 1e-5f;
}

class HudWeaponControlsTest : public ::testing::Test {
protected:
    // The render settings are static and outlive the world. They are reset before and after each
    // test, so that an effects switch turned here reaches no other test.
    void SetUp() override {
        Screen::SetSize(1280, 720);
        RegisterGameScenes();
        RenderSettings::Reset();
    }
    void TearDown() override { RenderSettings::Reset(); }

    // The starter vehicle with its machine-gun turret swapped for another kind.
    void StarterWithTurret(const std::string& turret) {
        // The vehicle file must be in place before Battle() loads the scene, so a test calls this
        // first.
        std::ifstream in(BB_SOURCE_DIR "/assets/VehicleStart/Vehicle_start.json");
        std::stringstream text;
        text << in.rdbuf();
        std::string json = text.str();
        // 14 is the length of "Turret_machine", the part taken out; the new name may be longer or
        // shorter. Only the first turret found is replaced.
        json.replace(json.find("Turret_machine"), 14, turret);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a scene can read it.
        std::ofstream(env.dataDir() / "Vehicle0.json") << json;
    }

    // Loads the derby, sets hud for the colour helpers and gives the vehicle 1.5 s to be
    // assembled. The panel goes by the weapons carried, so a vehicle not yet ready would make the
    // later checks meaningless.
    VehicleController* Battle() {
        world.LoadSceneNow("derby");
        hud = UIelement::OfMainCamera();
        world.RunSeconds(1.5f);
        auto* vehicle = world.FindObject("PlayerVehicle", true)->GetComponent<VehicleController>();
        EXPECT_TRUE(vehicle->assembly().figuresReady());
        return vehicle;
    }

    Color ButtonColour() { return hud_paths::Get<ui::Image>(*hud, "ButtonAutoFire")->color; }
    bool KindShown(int kind) { return world.FindObject(kKindPaths[kind], false) != nullptr; }
    // The result of the search is used unchecked, so ask only for a kind whose switch is showing.
    Color KindColour(int kind) {
        return world.FindObject(kKindPaths[kind], false)->GetComponent<ui::Image>()->color;
    }

    // Declared before the world, so the data folder is set up before the world is built and is
    // torn down after it.
    GameTestEnvironment env{"bb-hud-weapons"};
    World world;
    UIelement* hud = nullptr;
};

TEST_F(HudWeaponControlsTest, RocketsOnlyShowOneSwitchAndTheButtonFollowsIt) {
    StarterWithTurret("Turret_rocket");
    VehicleController* vehicle = Battle();
    ui::PointerDriver finger(world);
    ASSERT_TRUE(finger.Click("HUD/Canvas/ButtonAutoFire"));
    // One frame lets the HUD catch up with the click before its switches and colours are read.
    world.RunFrames(1);
    EXPECT_FALSE(KindShown(0));
    EXPECT_FALSE(KindShown(1));
    ASSERT_TRUE(KindShown(2));
    EXPECT_FALSE(KindShown(3));
    EXPECT_TRUE(SameRgb(ButtonColour(), AutoFirePanel::kOn));
    EXPECT_TRUE(SameRgb(KindColour(2), AutoFirePanel::kOn));
    // One switch of 90 px plus the spacing and the padding.
    EXPECT_FLOAT_EQ(ui::RectOf(hud_paths::Object(*hud, hud_paths::kWeaponSwitches))->sizeDelta.x,
                    90 + 8 + 10);

    // The only kind carried goes off, so the button must turn to kOff and not kMixed: kinds the
    // vehicle lacks don't count.
    ASSERT_TRUE(finger.Click(kKindPaths[2]));
    world.RunFrames(1);
    EXPECT_FALSE(vehicle->controls().fire.rocket);
    EXPECT_TRUE(SameRgb(ButtonColour(), AutoFirePanel::kOff));
    EXPECT_TRUE(SameRgb(KindColour(2), AutoFirePanel::kOff));
}

TEST_F(HudWeaponControlsTest, MixedSwitchesMakeTheButtonYellowAndThePanelToggleChangesNoSwitch) {
    env.CopyStarterVehicle();  // one machine gun
    VehicleController* vehicle = Battle();
    // The starter has machine guns only, and a mixed state needs two kinds. The added gun is
    // turned into a sniper and then entered with AddWeapon(), after which the panel offers both
    // switches.
    GameObject* extra = GameObject::Create("ExtraSniper", vehicle->transform());
    auto* sniper = extra->AddComponent<GunVehicle>();
    test_support::ChangeEntry(*sniper, [](GunDef& e) { e.kind = WeaponKind::Sniper; });
    vehicle->blocks().AddWeapon(sniper);

    hud->ToggleAutoFirePanel();
    EXPECT_TRUE(KindShown(0) && KindShown(1));
    EXPECT_TRUE(SameRgb(ButtonColour(), AutoFirePanel::kOn));
    hud->ToggleAutoFire(WeaponKind::Sniper);  // sniper off, machine guns on
    // One of the two kinds is off and the other on, which is neither all nor none.
    EXPECT_TRUE(SameRgb(ButtonColour(), AutoFirePanel::kMixed));
    EXPECT_TRUE(SameRgb(KindColour(0), AutoFirePanel::kOn));
    EXPECT_TRUE(SameRgb(KindColour(1), AutoFirePanel::kOff));

    const FireSwitches before = vehicle->controls().fire;
    // The panel is open at this point, so three toggles close, open and close it. The odd number
    // leaves it hidden, while the switches must be as they were before.
    hud->ToggleAutoFirePanel();
    hud->ToggleAutoFirePanel();
    hud->ToggleAutoFirePanel();
    EXPECT_FALSE(hud_paths::Shown(*hud, hud_paths::kWeaponSwitches));
    EXPECT_EQ(vehicle->controls().fire.machine, before.machine);
    EXPECT_EQ(vehicle->controls().fire.sniper, before.sniper);
}

TEST_F(HudWeaponControlsTest, WithoutWeaponsThePanelStaysHiddenAndTheButtonRed) {
    // A plain block takes the turret's place, so the vehicle is complete but has nothing to fire.
    StarterWithTurret("Block_x1");
    Battle();
    // This call would open the panel for an armed vehicle; with no kind to list it has to stay
    // hidden.
    hud->ToggleAutoFirePanel();
    EXPECT_FALSE(hud_paths::Shown(*hud, hud_paths::kWeaponSwitches));
    EXPECT_TRUE(SameRgb(ButtonColour(), AutoFirePanel::kOff));
}

TEST_F(HudWeaponControlsTest, AutoBattleAndEffectsSwitches) {
    env.CopyStarterVehicle();
    VehicleController* vehicle = Battle();
    ui::PointerDriver finger(world);
    // Each click is checked twice, by who drives the vehicle and by the button's colour: green
    // while the computer drives, white once the player has it back.
    ASSERT_TRUE(finger.Click("HUD/Canvas/buttonOnAI"));
    EXPECT_TRUE(vehicle->IsComputerDriven());
    EXPECT_TRUE(SameRgb(hud_paths::Get<ui::Image>(*hud, "buttonOnAI")->color, Color{0, 1, 0, 1}));
    ASSERT_TRUE(finger.Click("HUD/Canvas/buttonOnAI"));
    EXPECT_FALSE(vehicle->IsComputerDriven());
    EXPECT_TRUE(SameRgb(hud_paths::Get<ui::Image>(*hud, "buttonOnAI")->color, Color{1, 1, 1, 1}));

    // The scene's options start it as the stored quality says; the switch turns it over.
    const bool before = RenderSettings::postProcessing;
    ASSERT_TRUE(finger.Click("HUD/Canvas/ButtonPostEffect"));
    // Compared with the value found at the start, not with a fixed true or false, because the
    // stored quality decides that value.
    EXPECT_EQ(RenderSettings::postProcessing, !before);
    ASSERT_TRUE(finger.Click("HUD/Canvas/ButtonPostEffect"));
    EXPECT_EQ(RenderSettings::postProcessing, before);
}

TEST_F(HudWeaponControlsTest, CaptionsComeFromTheTextTableOfTheScenesLanguage) {
    // Both settings are stored before the scene loads, so that its captions are filled in the
    // chosen language from the start.
    PlayerPrefs::SetInt("setLang", 1);
    PlayerPrefs::SetInt("gameLang", 1);  // the player chose Russian
    world.LoadSceneNow("derby");
    world.RunFrames(1);
    GameObject* caption = world.FindObject("HUD/Canvas/buttonOnAI/Text", true);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetComponent<ui::Text>()->text, "Автобой");
    // The language is kept outside the world, so without this the tests that follow would get
    // Russian captions too.
    LocalizationText::Reset();
}

TEST_F(HudWeaponControlsTest, EnergyBarRedBelowAFifthAndStrengthNeverBelowZero) {
    world.LoadSceneNow("derby");
    hud = UIelement::OfMainCamera();
    world.RunFrames(1);
    ui::Image* energyBar = hud_paths::Get<ui::Image>(*hud, hud_paths::kEnergyBar);
    ASSERT_TRUE(energyBar);
    // The bar's own colour is taken before the first ShowEnergy() call, as a later reading could
    // already be red.
    const Color own = energyBar->color;
    struct Case {
        float energy;
        bool red;
    };
    // A fifth of 200 is 40. 30 is below it and red, while exactly 40 keeps the bar's own colour.
    // Red and normal alternate, so each normal case also proves that the colour is put back after
    // a red one.
    for (Case c : {Case{30, true}, Case{40, false}, Case{10, true}, Case{200, false}}) {
        // No frame runs between the call and the checks, so they read what this call set and not a
        // later HUD update.
        hud->ShowEnergy(c.energy, 200);
        const Color shown = energyBar->color;
        EXPECT_EQ(SameRgb(shown, Color{1, 0, 0, 1}), c.red) << c.energy;
        if (!c.red) {
            EXPECT_TRUE(SameRgb(shown, own)) << c.energy;
        }
        EXPECT_FLOAT_EQ(energyBar->fillAmount(), c.energy / 200) << c.energy;
    }
    // Damage can exceed the strength left: -25 of 300 must read "0" and leave the bar empty, not
    // show a negative number.
    hud->ShowStrength(-25, 300);
    EXPECT_EQ(hud_paths::Text(*hud, hud_paths::kStrengthText), "0");
    EXPECT_FLOAT_EQ(hud_paths::Get<ui::Image>(*hud, hud_paths::kStrengthBar)->fillAmount(), 0);
}

}  // namespace
