/*
 * These tests run a real menu in an engine world and read back what the player would see and what
 * is stored. The fixture gives each test its own data directory, a preference store kept in memory
 * and a fixed clock, then builds the menu on a small canvas and steps one frame. A test puts its
 * preferences in place before that start, because the menu reads them while starting, and
 * afterwards calls menu methods, lets simulated time pass and checks widgets by their path under
 * the canvas. Starting again within a test replaces the world but keeps the stored data, so it
 * stands for the player's next launch.
 */
#include "game/menu/menu_ui.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/clock.h"
#include "engine/platform/platform.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/pointer_driver.h"
#include "engine/ui/text.h"
#include "game/core/localization_text.h"
#include "game/core/player_prefs_safe.h"
#include "game/core/save_load_data.h"
#include "game/menu/localization.h"

using namespace game;

using engine::GameObject;
using engine::PlayerPrefs;
namespace fs = std::filesystem;
namespace ui = engine::ui;

namespace {

// A small menu: the wallet text, the name panel, the free-reward button and the mode panels.
class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a writable string that ends
        // in them.
        std::string pattern = (fs::temp_directory_path() / "bb-menu-XXXXXX").string();
        dataDir = mkdtemp(pattern.data());
        engine::PlatformOptions options;
        options.dataDir = dataDir;
        engine::Platform::Configure(options);
        PlayerPrefs::UseInMemory();
        // The day and month matter to the fresh start test: on 15 March it expects 14 under
        // "currentData" and 3 under "currentMM", so the stored day is one behind the clock while
        // the month is not.
        engine::Clock::SetFixed({2024, 3, 15, 12, 0, 0});
        // The block kinds and the text table of the game.
        engine::Resources::SetRoot(BB_SOURCE_DIR "/assets");
        LocalizationText::SetLanguage("EN");
    }
    void TearDown() override {
        // The world goes first, so whatever runs while its objects are destroyed still finds this
        // test's clock, directory and preferences.
        world.reset();
        engine::Clock::ClearFixed();
        engine::Platform::Configure({});
        PlayerPrefs::UseInMemory();
        // Passing an error code keeps remove_all from throwing during teardown if a file cannot be
        // deleted.
        std::error_code ec;
        fs::remove_all(dataDir, ec);
    }

    // Preferences and saved files survive a second call, but every pointer into the former world
    // dangles, so callers must take the returned menu again.
    MenuUI* StartMenu() {
        world.reset();  // one world at a time
        world = std::make_unique<engine::World>();
        GameObject::Create("SaveLoad")->AddComponent<SaveLoadData>();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<ui::Canvas>();
        GameObject* root = GameObject::Create("Menu");
        root->SetActive(false);  // fields are filled before the menu awakes
        MenuUI* menu = root->AddComponent<MenuUI>();
        menu->BuildTopBar(*canvas);
        menu->BuildNamePanel(*canvas);
        menu->UseCanvas(*canvas);
        // These are bare objects without widgets, since the tests look only at whether they are
        // active. They start out active, which the back button test relies on.
        for (const char* name :
             {"PanelSelectTypeGame", "PanelSelectServer", "ButtonPlay", "PanelLoad", "PanelBlockList"})
            GameObject::Create(name, &canvas->transform());
        root->SetActive(true);
        // One frame lets the menu awake and start, so tests see its state after the preferences
        // were read.
        world->Step(1.0f / 60);
        return menu;
    }

    // A widget the menu built for itself, by its path under the canvas.
    GameObject* Object(const std::string& path) { return world->FindObject("Canvas/" + path, true); }
    std::string Text(const std::string& path) {
        GameObject* obj = Object(path);
        ui::Text* t = obj ? obj->GetComponent<ui::Text>() : nullptr;
        return t ? t->text : "<none>";
    }

    fs::path dataDir;
    std::unique_ptr<engine::World> world;
};

}  // namespace

TEST_F(MenuFixture, FreshInstallationGetsTheStarterVehicleAndMustChooseAName) {
    MenuUI* menu = StartMenu();
    EXPECT_EQ(MenuUI::Current(), menu);
    EXPECT_EQ(menu->GetMoney(), 0);
    EXPECT_EQ(Text("textMoney"), "0$");
    EXPECT_EQ(PlayerPrefsSafe::GetInt("spaceBlockSelf"), 10);
    EXPECT_EQ(PlayerPrefsSafe::GetInt("showAdsDay"), 5);
    EXPECT_EQ(PlayerPrefsSafe::GetInt("SetSelf"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("RateUs"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("firstGame"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("currentData"), 14);
    EXPECT_EQ(PlayerPrefs::GetInt("currentMM"), 3);
    EXPECT_EQ(PlayerPrefsSafe::GetInt("Wheel_ordinary"), 0);  // the vehicle is the only gift
    EXPECT_TRUE(engine::Platform::keepScreenAwake());

    auto record = SaveLoadData::Current()->LoadData();
    ASSERT_TRUE(record);
    // The total is 9 although eight entries are stored, so the two numbers are not
    // interchangeable.
    EXPECT_EQ(record->totalBlock, 9);
    // This has to stop the test on failure, because the checks below index up to entry 7.
    ASSERT_EQ(record->EntryCount(), 8u);
    const std::vector<std::string> names{"Wheel_ordinary", "Wheel_ordinary", "Block_x2", "Block_x2",
                                         "Wheel_ordinary", "Wheel_ordinary", "Block_x1", "Turret_machine"};
    EXPECT_EQ(record->nameBlock, names);
    EXPECT_FLOAT_EQ(record->posY[0], -0.266f);
    EXPECT_FLOAT_EQ(record->rotY[0], 0.7f);  // 0.7 as stored, not 0.7071
    EXPECT_FLOAT_EQ(record->posY[7], 1.23f);
    EXPECT_FLOAT_EQ(record->rotW[7], 0.5f);
    EXPECT_TRUE(fs::exists(dataDir / "Vehicle0.json"));

    EXPECT_TRUE(Object("PanelInputNamePlayer")->activeSelf());
    // With no name stored yet the panel offers no way back; the button appears only when an
    // existing name is edited.
    EXPECT_FALSE(Object("PanelInputNamePlayer/ButtonBackNamePlayer")->activeSelf());
}

TEST_F(MenuFixture, OlderInstallationIsMigratedOnce) {
    // The old values lie in plain PlayerPrefs, and PlayerPrefsSafe has no "SetSelf" mark yet,
    // which is the state that sets off the migration. The balance moves from "plm" and the space
    // from "spaceBlock", while block counts keep their key names.
    PlayerPrefs::SetInt("plm", 700);
    PlayerPrefs::SetInt("spaceBlock", 15);
    PlayerPrefs::SetInt("firstGame", 1);
    PlayerPrefs::SetInt("Block_x1", 3);
    PlayerPrefs::SetInt("Wheel_ordinary", 4);
    PlayerPrefs::SetString("playerName", "Bob");
    MenuUI* menu = StartMenu();
    EXPECT_EQ(menu->GetMoney(), 700);
    EXPECT_EQ(PlayerPrefsSafe::GetInt("SetSelf"), 1);
    // A fresh installation would get 10 here, so 15 shows that the old value was carried over.
    EXPECT_EQ(PlayerPrefsSafe::GetInt("spaceBlockSelf"), 15);
    EXPECT_EQ(PlayerPrefsSafe::GetInt("Block_x1"), 3);  // every block kind of the palette
    EXPECT_EQ(PlayerPrefsSafe::GetInt("Wheel_ordinary"), 4);
    EXPECT_FALSE(fs::exists(dataDir / "Vehicle0.json"));  // not a fresh installation
    EXPECT_FALSE(Object("PanelInputNamePlayer")->activeSelf());
    EXPECT_EQ(Text("PanelPlayerName/textNamePlayer"), "Bob");

    menu = StartMenu();  // a second start adds nothing
    EXPECT_EQ(menu->GetMoney(), 700);

    // The mark edited away: the migration runs again and sets the old balance, never adds it.
    PlayerPrefsSafe::DeleteKey("SetSelf");
    menu = StartMenu();
    // A migration that added would give 1400 here, 700 kept plus 700 from "plm".
    EXPECT_EQ(menu->GetMoney(), 700);
}

TEST_F(MenuFixture, WalletAddsAndTheCounterGlidesThenSnaps) {
    PlayerPrefsSafe::SetInt("plmSelf", 1000);
    MenuUI* menu = StartMenu();
    EXPECT_EQ(Text("textMoney"), "1000$");
    menu->SetMoney(-300);
    EXPECT_EQ(PlayerPrefsSafe::GetInt("plmSelf"), 700);
    EXPECT_EQ(menu->GetMoney(), 700);
    // After a single frame the counter must be strictly between the old and the new balance, while
    // GetMoney already returns 700. The number parses because stoi stops at the dollar sign.
    world->Step(1.0f / 60);
    const int shown = std::stoi(Text("textMoney"));
    EXPECT_LT(shown, 1000);
    EXPECT_GT(shown, 700);
    world->RunSeconds(5);
    EXPECT_EQ(Text("textMoney"), "700$");
    EXPECT_FLOAT_EQ(static_cast<float>(menu->ShownMoney()), 700.0f);
    menu->SetMoney(1500 - 700);  // adds, despite its name
    EXPECT_EQ(menu->GetMoney(), 1500);
    world->RunSeconds(5);
    EXPECT_EQ(Text("textMoney"), "1500$");
}

// Money stays whole: no float on the way to the screen, no wrap past the int limit.
TEST_F(MenuFixture, WalletNeverWrapsAndShowsEveryUnit) {
    // Ten below the limit is 2147483637, which a float would round to 2147483648. The exact text
    // therefore proves that the value stayed an integer.
    PlayerPrefsSafe::SetInt("plmSelf", INT32_MAX - 10);
    MenuUI* menu = StartMenu();
    EXPECT_EQ(Text("textMoney"), "2147483637$");
    EXPECT_TRUE(menu->SetMoney(10));
    world->RunSeconds(5);
    EXPECT_EQ(Text("textMoney"), "2147483647$");

    engine::LogCapture log;
    EXPECT_FALSE(menu->SetMoney(1));  // refused, and said so
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(menu->GetMoney(), INT32_MAX);
    EXPECT_EQ(PlayerPrefsSafe::GetInt("plmSelf"), INT32_MAX);
    world->RunSeconds(1);
    EXPECT_EQ(Text("textMoney"), "2147483647$");

    // Spending from the top and down past zero is plain arithmetic; below the limit is refused.
    EXPECT_TRUE(menu->SetMoney(-INT32_MAX));
    EXPECT_EQ(menu->GetMoney(), 0);
    // From 0 the whole INT32_MIN still fits, so this is accepted and leaves the balance at the
    // lowest value. One unit less is then refused and changes nothing.
    EXPECT_TRUE(menu->SetMoney(INT32_MIN));
    EXPECT_FALSE(menu->SetMoney(-1));
    EXPECT_EQ(menu->GetMoney(), INT32_MIN);

    // Above 2^24 a float would lose the last unit; the counter lands on it.
    EXPECT_TRUE(menu->SetMoney(INT32_MAX));  // back to -1
    // Starting from -1 this gives 16777217, which is 2^24 + 1 and the first whole number a float
    // cannot hold.
    EXPECT_TRUE(menu->SetMoney(16777218));
    EXPECT_EQ(menu->GetMoney(), 16777217);
    world->RunSeconds(15);  // a gap of 2^31 takes some ten seconds to close
    EXPECT_EQ(Text("textMoney"), "16777217$");
    EXPECT_EQ(menu->ShownMoney(), 16777217);
    EXPECT_TRUE(menu->SetMoney(2));  // a step smaller than one frame's share still arrives
    world->RunSeconds(2);
    EXPECT_EQ(Text("textMoney"), "16777219$");
}

TEST_F(MenuFixture, NameRules) {
    struct Case {
        const char* name;
        bool reserved;
    };
    // True means the name is refused. The comparison is exact, including case and spaces: "Admin "
    // passes, so spaces have to be removed before a name is checked.
    for (const Case& c :
         {Case{"Admin", true}, Case{"ADMIN", true}, Case{"Developer", true}, Case{"DEVELOPER", true},
          Case{"Kelvo", true}, Case{"KELVO", true}, Case{"admin", false}, Case{"Admin ", false},
          Case{"kelvo", false}, Case{"_x1", false}})
        EXPECT_EQ(MenuUI::CheckName(c.name), c.reserved) << c.name;
    struct Spaces {
        const char* in;
        const char* out;
    };
    // Whitespace inside the name goes too, tabs and line ends included, so "a   b" becomes "ab"
    // and not "a b".
    for (const Spaces& c : {Spaces{"  Bob  ", "Bob"}, Spaces{"a b c", "abc"}, Spaces{"a   b", "ab"},
                            Spaces{"\tx y\n", "xy"}, Spaces{"", ""}})
        EXPECT_EQ(MenuUI::RemoveSpaces(c.in), c.out) << c.in;
}

TEST_F(MenuFixture, NameIsTypedInLatinLettersAndSaved) {
    MenuUI* menu = StartMenu();
    ui::InputField* field = Object("PanelInputNamePlayer/InputFieldName")->GetComponent<ui::InputField>();
    struct Typed {
        const char* text;
        const char* kept;
    };
    // Each character goes in as the player types it; an invalid one is undone.
    for (const Typed& c : {Typed{"1", ""}, Typed{"_", "_"}, Typed{"x", "_x"}, Typed{"1", "_x1"},
                           Typed{"-", "_x1"}, Typed{"я", "_x1"}}) {
        // Each row builds on the text the row before it left. A digit is undone in an empty field
        // but kept after "_x", so the same "1" appears twice with different results.
        field->SetText(field->text() + c.text);
        EXPECT_EQ(field->text(), c.kept) << c.text;
    }
    field->SetText("");
    for (char ch : std::string("Admin")) field->SetText(field->text() + ch);
    menu->SavePlayerName();  // reserved: the panel stays open, nothing stored
    EXPECT_TRUE(Object("PanelInputNamePlayer")->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetString("playerName"), "");
    // Only the case differs from the refused name, and the reserved check is case sensitive, so
    // this one is stored.
    field->SetText("admin");
    menu->SavePlayerName();
    EXPECT_FALSE(Object("PanelInputNamePlayer")->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetString("playerName"), "admin");
    EXPECT_EQ(Text("PanelPlayerName/textNamePlayer"), "admin");

    menu->EditPlayerName();  // edit: back button shown, current name in the field
    EXPECT_TRUE(Object("PanelInputNamePlayer")->activeSelf());
    EXPECT_TRUE(Object("PanelInputNamePlayer/ButtonBackNamePlayer")->activeSelf());
    EXPECT_EQ(field->text(), "admin");
    menu->CloseNamePanel();
    EXPECT_FALSE(Object("PanelInputNamePlayer")->activeSelf());
}

TEST_F(MenuFixture, MenuRewardedAdsPayLootBoxesUntilTheAllowanceIsUsed) {
    MenuUI* menu = StartMenu();
    // The counter's label is read only after a little over two seconds of simulated time. The same
    // wait is given again once the allowance is spent, and the label then reads "Free 0".
    world->RunSeconds(2.1f);
    EXPECT_EQ(Text("Product_Free/textMoneyFree"), "Free 5");
    // Each call takes one from the day's allowance and adds one loot box: "showAdsDay" goes from 5
    // to 0 while "lb" goes from 0 to 5.
    for (int i = 0; i < 5; ++i) menu->SuccessfullyShowAds();
    EXPECT_EQ(PlayerPrefsSafe::GetInt("showAdsDay"), 0);
    EXPECT_EQ(PlayerPrefsSafe::GetInt("lb"), 5);
    EXPECT_FALSE(Object("Product_Free")->activeSelf());
    EXPECT_FALSE(Object("Product_Free/textMoneyFree")->activeSelf());
    world->RunSeconds(2.1f);
    EXPECT_EQ(Text("Product_Free/textMoneyFree"), "Free 0");
}

TEST_F(MenuFixture, BackClosesTheServerListFirstThenTheModes) {
    MenuUI* menu = StartMenu();
    // The play button is active after the start, so it is hidden by hand. Otherwise the test could
    // not tell that only the second press brings it back.
    Object("ButtonPlay")->SetActive(false);
    menu->ButtonBack();  // both open: only the server list closes
    EXPECT_FALSE(Object("PanelSelectServer")->activeSelf());
    EXPECT_TRUE(Object("PanelSelectTypeGame")->activeSelf());
    EXPECT_FALSE(Object("ButtonPlay")->activeSelf());
    menu->ButtonBack();
    EXPECT_FALSE(Object("PanelSelectTypeGame")->activeSelf());
    EXPECT_TRUE(Object("ButtonPlay")->activeSelf());
}

TEST_F(MenuFixture, LoadingPanelClosesAfterTenSeconds) {
    MenuUI* menu = StartMenu();
    // The panel is closed first, so that it is open afterwards only if EnablePanelLoad opened it.
    Object("PanelLoad")->SetActive(false);
    menu->EnablePanelLoad();
    EXPECT_TRUE(Object("PanelLoad")->activeSelf());
    // The two waits bracket the limit, at 9.5 and 10.1 seconds, which leaves room for time
    // advancing in whole frames.
    world->RunSeconds(9.5f);
    EXPECT_TRUE(Object("PanelLoad")->activeSelf());
    world->RunSeconds(0.6f);
    EXPECT_FALSE(Object("PanelLoad")->activeSelf());
}
