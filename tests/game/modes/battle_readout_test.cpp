// What a battle's HUD reads out: the speed in km/h from the first frame, the derby level in
// the player's language (in the garage's mode choice too), the computer vehicles' strength
// bars drawn under the HUD's own, and the range's way back clear of the vehicle.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/connection_point.h"
#include "game/core/localization_text.h"
#include "game/core/pref_keys.h"
#include "game/modes/ui_element.h"
#include "game/scenes/scene_registry.h"
#include "game/vehicle/vehicle_controller.h"
#include "support/game_test_environment.h"

using namespace engine;
using namespace game;

namespace {

// Copies the starter vehicle before a scene is loaded and fixes the language to English. The
// language is global state, so TearDown resets it for the tests that follow.
class BattleReadout : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        RegisterGameScenes();
        env.CopyStarterVehicle();
        LocalizationText::SetLanguage("EN");
    }
    void TearDown() override { LocalizationText::Reset(); }
    // A missing object or label gives a readable text instead of a null access. That text is not
    // empty, so the speed test does not mistake it for a label still waiting for its vehicle; it
    // fails on the unit instead.
    std::string TextAt(const std::string& path) {
        GameObject* obj = world.FindObject(path, true);
        ui::Text* text = obj ? obj->GetComponent<ui::Text>() : nullptr;
        return text ? text->text : "(no text at " + path + ")";
    }
    GameTestEnvironment env{"bb-readout"};
    World world;
};

}  // namespace

TEST_F(BattleReadout, TheSpeedReadsKilometresPerHourFromTheFirstFrame) {
    world.LoadSceneNow("derby");
    // Goes frame by frame, because a wrong first reading would be gone again after a longer run.
    for (int frame = 0; frame < 90; ++frame) {
        world.RunFrames(1);
        const std::string shown = TextAt("TextSpeed");
        if (shown.empty()) continue;  // before the vehicle is built
        SCOPED_TRACE(frame);
        // Guards the substr below: with fewer than five characters the unsigned subtraction would
        // wrap round and substr would throw.
        ASSERT_GE(shown.size(), 5u) << shown;
        EXPECT_EQ(shown.substr(shown.size() - 5), " km/h");
        // stoi stops at the space before the unit. Measured from the origin, a vehicle 10 m away
        // would seem to cover that in one frame: at 60 frames a second 600 m/s, or 2160 km/h.
        EXPECT_LT(std::stoi(shown), 40) << "standing at the start, not measured from the world's origin";
    }
}

TEST_F(BattleReadout, TheDerbyLevelIsShownCountedFromOneInThePlayersLanguage) {
    // The stored level counts from zero and the shown one from one, so 2 reads as 3. A stored 40
    // is beyond the last level, 13, and is shown as 14.
    struct Case {
        int levelAI;
        int language;  // the options' choice: 0 English, 1 Russian
        const char* expected;
    };
    PlayerPrefs::SetInt(keys::setLang, 1);
    for (const Case c : {Case{0, 0, "Level 1"}, Case{2, 1, "Уровень 3"}, Case{40, 0, "Level 14"}}) {
        SCOPED_TRACE(c.expected);
        // Both settings are written before the scene loads. The cases go from English to Russian
        // and back, so a language that stuck would be noticed.
        PlayerPrefs::SetInt(keys::gameLang, c.language);
        PlayerPrefs::SetInt(keys::levelAI, c.levelAI);
        world.LoadSceneNow("derby");
        world.RunFrames(2);
        EXPECT_EQ(TextAt("TextDerbyLevel"), c.expected);
        world.LoadSceneNow("garage");
        world.RunFrames(2);
        EXPECT_EQ(TextAt("TextDerbyLevel"), c.expected) << "in the mode choice";
    }
}

TEST_F(BattleReadout, ComputerVehiclesStrengthBarsAreDrawnUnderTheHud) {
    world.LoadSceneNow("derby");
    world.RunSeconds(2);
    const ui::Canvas* hud = UIelement::OfMainCamera()->DamageNumberCanvas()->GetComponent<ui::Canvas>();
    ASSERT_NE(hud, nullptr);
    int bars = 0;
    for (VehicleController* v : world.FindObjectsOfType<VehicleController>())
        if (v->IsComputerDriven())
            if (GameObject* bar = world.FindObject(v->gameObject()->name() + "/playerCanvas", true)) {
                // Switched on by hand, so the drawing order is tested whether or not the bar would
                // be showing at this moment.
                bar->SetActive(true);
                ++bars;
            }
    // Without bars the loop below would have nothing to check and would pass.
    ASSERT_GT(bars, 0);
    bool hudSeen = false;
    // The list runs in drawing order, from the back to the front, so a bar that comes after the
    // HUD would cover it.
    for (const ui::Canvas* canvas : ui::Canvas::AllSorted()) {
        if (canvas == hud) hudSeen = true;
        if (canvas->gameObject()->name() == "playerCanvas") {
            EXPECT_FALSE(hudSeen) << "a bar drawn over the HUD";
        }
    }
    // If the HUD were not in the list, hudSeen would stay false and the check on the bars could
    // not fail.
    EXPECT_TRUE(hudSeen);
}

// On the range the way back shows the whole time; it stands clear of the player's vehicle,
// which the camera keeps in the middle of the view.
TEST_F(BattleReadout, TheRangesWayBackIsClearOfThePlayersVehicle) {
    world.LoadSceneNow("range");
    world.RunSeconds(3);
    GameObject* exit = world.FindObject("ButtonExit", true);
    ASSERT_TRUE(exit && exit->activeInHierarchy());
    const Rect button = ui::ScreenRectOf(exit);
    auto* vehicle = world.FindObject("PlayerVehicle", true)->GetComponent<VehicleController>();
    ASSERT_TRUE(vehicle && vehicle->assembly().figuresReady());
    ASSERT_NE(Camera::main(), nullptr);
    // The screen box of the vehicle: its blocks as unit cubes, wheels included.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    int seen = 0;
    for (size_t i = 0; i < vehicle->blocks().count(); ++i)
        if (const ConnectionPoint* block = vehicle->blocks().BlockAt(i))
            for (int corner = 0; corner < 8; ++corner) {
                // The three bits of corner choose the signs: corner 5 is binary 101 and gives
                // +0.5, -0.5, +0.5. The offsets follow the world's axes and ignore how a block is
                // turned.
                const Vector3 offset{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f,
                                     corner & 4 ? 0.5f : -0.5f};
                const Vector3 p = Camera::main()->WorldToScreenPoint(block->transform()->position() + offset);
                // A point at or behind the camera has no meaningful place on the screen and would
                // spoil the box.
                if (p.z <= 0) continue;
                ++seen;
                left = std::min(left, p.x);
                right = std::max(right, p.x);
                bottom = std::min(bottom, p.y);
                top = std::max(top, p.y);
            }
    // With no point seen, the box would keep its inverted starting limits and pass as clear of the
    // button.
    ASSERT_GT(seen, 0);
    // Two boxes overlap when they do so on both axes. A vehicle from 500 to 700 and a button from
    // 20 to 220 are already apart in x, since 500 is not below 220.
    const bool overlaps = left < button.x + button.width && right > button.x &&
                          bottom < button.y + button.height && top > button.y;
    EXPECT_FALSE(overlaps) << "vehicle " << left << ".." << right << " x " << bottom << ".." << top
                           << ", button " << button.x << "," << button.y << " " << button.width << "x"
                           << button.height;
}
