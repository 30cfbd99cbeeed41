// The garage used through its UI tree and the pointer, as a player uses it.
#include "tests/game/garage/garage_fixture.h"

#include "engine/core/scene_manager.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/animator.h"
#include "game/core/vehicle_check.h"

using engine::Vector2;

TEST_F(GarageFixture, FreshInstallationAsksForANameThenShowsTheStarterVehicle) {
    StartGarage();
    EXPECT_TRUE(Active("PanelInputNamePlayer"));
    EXPECT_FALSE(Active("ButtonBackNamePlayer"));  // a name must be chosen
    ASSERT_TRUE(driver->TypeInto(Find("InputFieldName"), "7Bob_1"));
    ASSERT_TRUE(driver->Click("ButtonSaveName"));
    EXPECT_FALSE(Active("PanelInputNamePlayer"));
    EXPECT_EQ(engine::PlayerPrefs::GetString("playerName"), "Bob_1");  // the leading digit was undone
    EXPECT_EQ(TextOf("textNamePlayer"), "Bob_1");

    // The starter vehicle stands in the garage with its figures.
    EXPECT_EQ(vehicle().listBlock.size(), 9u);
    const VehicleReport report = VehicleCheck::Check(MenuUI::StarterVehicle(), false);
    EXPECT_EQ(TextOf("textNumberBlock"), "9/10");
    EXPECT_EQ(TextOf("textArmor"), std::to_string(report.figures.strength));
    EXPECT_EQ(build().vehicleStrength, report.figures.strength);
    EXPECT_EQ(TextOf("textMoney"), "0$");
    EXPECT_EQ(TextOf("text_btn_play"), "Play");  // from the text table
    EXPECT_EQ(TextOf("Canvas/PanelBlockList/Block_x1/Count"), "0");
}

TEST_F(GarageFixture, BuyDragTurnConfirmThenPickUpAndDelete) {
    Named();
    StartGarage();
    menu().SetMoney(1000);
    ASSERT_TRUE(driver->Click("TabBlock"));
    ASSERT_TRUE(driver->Click("Canvas/PanelBlockList/Block_x1"));
    ASSERT_TRUE(Active("PanelBuyBlock"));  // none owned: the shop opens
    EXPECT_EQ(TextOf("textBuy"), "20 $");
    EXPECT_FALSE(Active("ButtonSale"));
    ASSERT_TRUE(driver->Click("ButtonBuyBlok"));
    EXPECT_EQ(menu().GetMoney(), 980);
    EXPECT_EQ(Owned("Block_x1"), 1);
    EXPECT_EQ(PlayerPrefsSafe::GetInt("dailyTaskValue_0"), 1);
    EXPECT_TRUE(Active("ButtonSale"));
    EXPECT_EQ(TextOf("Canvas/PanelBlockList/Block_x1/Count"), "1");
    ASSERT_TRUE(driver->Click("ButtonCloseBuyBlock"));

    auto target = FreeSpotForCube();
    ASSERT_TRUE(target) << "no free point faces the camera";
    DragFromPalette("Block_x1", target->screen);
    ASSERT_TRUE(Active("PanelRotationBlock"));
    EXPECT_FALSE(build().cantBuilding);
    engine::GameObject* held = build().createBlock.get();
    ASSERT_TRUE(held);
    EXPECT_LT(engine::math::Distance(held->transform().position(), target->point->position()), 1e-4f);
    const engine::Quaternion before = held->transform().rotation();
    ASSERT_TRUE(driver->Click("ButtonRotateRight"));
    EXPECT_NEAR(engine::math::Angle(before, held->transform().rotation()), 90.0f, 0.1f);
    ASSERT_TRUE(driver->Click("ButtonConfirmBlock"));
    EXPECT_FALSE(Active("PanelRotationBlock"));
    world->RunSeconds(0.6f);  // the save waits 0.4 s

    auto file = File();
    ASSERT_TRUE(file);
    EXPECT_EQ(file->EntryCount(), 9u);
    EXPECT_EQ(file->totalBlock, 10);
    EXPECT_EQ(file->nameBlock.back(), "Block_x1");
    EXPECT_EQ(Owned("Block_x1"), 0);
    EXPECT_EQ(TextOf("Canvas/PanelBlockList/Block_x1/Count"), "0");
    EXPECT_EQ(TextOf("textNumberBlock"), "10/10");
    EXPECT_EQ(Find("textNumberBlock")->GetComponent<engine::ui::Text>()->color, engine::Color::Red());
    EXPECT_EQ(held->transform().parent(), vehicle().transform());
    // Its own materials are back.
    auto* renderer = held->GetComponent<ConnectionPoint>()->meshRenderer[0].get();
    EXPECT_NE(renderer->materials[0]->name, "TranspGreen");

    // The vehicle is full: another drag gives the limit message and takes nothing.
    engine::LogCapture log;
    PlayerPrefsSafe::SetInt("Block_x2", 1);
    ASSERT_TRUE(driver->Click("Canvas/PanelBlockList/Block_x2"));
    DragFromPalette("Block_x2", target->screen);
    EXPECT_TRUE(log.Contains("Достигнут лимит деталей!"));
    EXPECT_FALSE(build().createBlock);
    EXPECT_EQ(Find("textMaxBlock")->GetComponent<engine::ui::Animator>()->history().back(), "maxBlock");
    EXPECT_EQ(Owned("Block_x2"), 1);

    // Pick the new block up again and delete it: it goes back to the owned count. (The camera
    // follows the centre of the blocks; let it settle first.)
    world->RunSeconds(2);
    const Vector2 onNew = ScreenOf(held->transform().position() +
                                   held->transform().rotation() * engine::Vector3(-0.5f, 0, 0));
    ASSERT_EQ(UnderPointer(onNew), held);
    driver->Press(onNew);
    driver->Release();
    ASSERT_TRUE(Active("PanelRotationBlock"));
    EXPECT_TRUE(build().editingBlock);
    ASSERT_TRUE(driver->Click("ButtonDeleteBlock"));
    world->RunSeconds(0.6f);
    EXPECT_EQ(Owned("Block_x1"), 1);
    EXPECT_EQ(vehicle().listBlock.size(), 9u);
    file = File();
    ASSERT_TRUE(file);
    EXPECT_EQ(file->EntryCount(), 8u);
}

TEST_F(GarageFixture, ThrowingAwayANewBlockNeverTakesItFromTheCount) {
    Named();
    PlayerPrefsSafe::SetInt("Block_x1", 2);
    StartGarage();
    ASSERT_TRUE(driver->Click("Canvas/PanelBlockList/Block_x1"));
    EXPECT_FALSE(Active("PanelBuyBlock"));  // owned: no shop, ready to drag
    // Let go over empty space: the block disappears.
    DragFromPalette("Block_x1", {640, 700});
    EXPECT_FALSE(build().createBlock);
    EXPECT_FALSE(Active("PanelRotationBlock"));
    world->RunSeconds(0.6f);
    EXPECT_EQ(Owned("Block_x1"), 2);
    // Snapped, then deleted from the rotation panel: still two.
    auto target = FreeSpotForCube();
    ASSERT_TRUE(target);
    ASSERT_TRUE(driver->Click("Canvas/PanelBlockList/Block_x1"));
    DragFromPalette("Block_x1", target->screen);
    ASSERT_TRUE(Active("PanelRotationBlock"));
    ASSERT_TRUE(driver->Click("ButtonDeleteBlock"));
    world->RunSeconds(0.6f);
    EXPECT_EQ(Owned("Block_x1"), 2);
    EXPECT_EQ(vehicle().listBlock.size(), 9u);
}

TEST_F(GarageFixture, UnconnectedBlocksStopPlayAndFlashRed) {
    // The starter vehicle plus two frame blocks hanging on each other away from it.
    SaveArrVehicle record = MenuUI::StarterVehicle();
    record.Append("Block_x1", {4, 0, 4}, engine::math::Identity());
    record.Append("Block_x1", {3, 0, 4}, engine::math::Identity());
    record.totalBlock = static_cast<int32_t>(record.EntryCount()) + 1;
    WriteVehicle(record);
    PlayerPrefsSafe::SetInt("spaceBlockSelf", 20);
    Named();
    StartGarage();
    ASSERT_EQ(vehicle().listBlock.size(), 11u);
    engine::LogCapture log;
    ASSERT_TRUE(driver->Click("ButtonPlay"));
    EXPECT_TRUE(Active("PanelLoad"));
    world->RunSeconds(1.1f);
    EXPECT_TRUE(log.Contains("Блоки не соеденены!"));
    EXPECT_FALSE(Active("PanelSelectTypeGame"));
    EXPECT_TRUE(Active("ButtonPlay"));
    EXPECT_FALSE(Active("PanelLoad"));
    for (size_t i : {size_t(9), size_t(10)}) {
        auto* block = vehicle().listBlock[i]->GetComponent<ConnectionPoint>();
        EXPECT_EQ(block->meshRenderer[0]->materials[0]->name, "TranspRed") << i;
        EXPECT_FALSE(block->checkLinkBlock);
    }
    auto* joined = vehicle().listBlock[7]->GetComponent<ConnectionPoint>();
    EXPECT_NE(joined->meshRenderer[0]->materials[0]->name, "TranspRed");
    world->RunSeconds(3.1f);  // the flash ends
    auto* loose = vehicle().listBlock[9]->GetComponent<ConnectionPoint>();
    EXPECT_NE(loose->meshRenderer[0]->materials[0]->name, "TranspRed");
    EXPECT_EQ(File()->EntryCount(), 10u);  // not saved: the file is as written
}

TEST_F(GarageFixture, PlayChecksSavesAndOpensTheModeChoice) {
    Named();
    StartGarage();
    engine::LogCapture log;
    ASSERT_TRUE(driver->Click("ButtonPlay"));
    world->RunSeconds(1.1f);
    EXPECT_TRUE(Active("PanelSelectTypeGame"));
    EXPECT_FALSE(Active("ButtonPlay"));
    EXPECT_FALSE(Active("PanelLoad"));
    EXPECT_FALSE(log.Contains("Блоки не соеденены!"));
    EXPECT_EQ(File()->EntryCount(), 8u);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("typeGame"), -1);

    // A mode whose scene is still to come logs one line and the garage stays.
    ASSERT_TRUE(driver->Click("ButtonMap"));
    world->RunSeconds(0.1f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "garage");
    EXPECT_FALSE(Active("PanelLoad"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("typeGame"), 0);

    ASSERT_TRUE(driver->Click("ButtonOnline"));
    EXPECT_TRUE(Active("PanelSelectServer"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("typeGame"), 3);
    ASSERT_TRUE(driver->Click("ButtonBackServer"));
    EXPECT_FALSE(Active("PanelSelectServer"));
    EXPECT_TRUE(Active("PanelSelectTypeGame"));
    ASSERT_TRUE(driver->Click("ButtonBack"));
    EXPECT_FALSE(Active("PanelSelectTypeGame"));
    EXPECT_TRUE(Active("ButtonPlay"));

    std::vector<int> levels;
    for (const auto& e : Firecasts::events())
        if (e.name == Firecasts::kLevelStart) levels.push_back(e.value);
    EXPECT_EQ(levels, (std::vector<int>{0, 1, 4}));
}

TEST_F(GarageFixture, LayoutFitsAPhoneScreen) {
    engine::Screen::SetSize(2340, 1080);
    Named();
    StartGarage();
    // Everything the player presses lies on the screen and the bottom strip stays below the
    // height from which presses pick up blocks.
    for (const char* path : {"ButtonPlay", "TabBlock", "TabRadar", "Canvas/PanelBlockList/Block_x1", "textMoney",
                             "PanelCharacteristicVehicle", "ButtonEditName", "Product_Free"}) {
        engine::Rect r = engine::ui::ScreenRectOf(Find(path));
        EXPECT_GE(r.x, 0) << path;
        EXPECT_GE(r.y, 0) << path;
        EXPECT_LE(r.x + r.width, 2340) << path;
        EXPECT_LE(r.y + r.height, 1080) << path;
    }
    for (const char* path : {"ButtonPlay", "TabBlock", "Canvas/PanelBlockList/Block_x1"})
        EXPECT_LT(engine::ui::ScreenRectOf(Find(path)).y + engine::ui::ScreenRectOf(Find(path)).height,
                  0.15f * 1080) << path;
    auto target = FreeSpotForCube();
    ASSERT_TRUE(target);
    PlayerPrefsSafe::SetInt("Block_x1", 1);
    ASSERT_TRUE(driver->Click("Canvas/PanelBlockList/Block_x1"));
    DragFromPalette("Block_x1", target->screen);
    EXPECT_TRUE(Active("PanelRotationBlock"));
}
