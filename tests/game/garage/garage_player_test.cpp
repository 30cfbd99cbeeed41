// The garage used through its UI tree and the pointer, as a player uses it.
#include "engine/core/scene_manager.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "game/core/vehicle_check.h"
#include "game/garage/button_block.h"
#include "game/vehicle/virtual_joystick.h"
#include "tests/game/garage/garage_fixture.h"

using namespace game;

using engine::Vector2;

// Plays the garage through its widgets: tests click, type, press and drag with the pointer driver,
// then compare what the screen shows with the stored preferences and the vehicle file. Stored
// state such as the player name, owned blocks or a prepared vehicle is mostly written before
// StartGarage, so that the garage starts from it. After an action the world has to run for a
// while, because saving, the check before play and the camera take time. The later tests measure
// screen rectangles, reach the panels directly through the menu object and try presses with a card
// lying over the vehicle.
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
    EXPECT_EQ(vehicle().blocks().blocks().size(), 9u);
    const VehicleReport report = VehicleCheck::Check(MenuUI::StarterVehicle(), false);
    EXPECT_EQ(TextOf("textNumberBlock"), "9/10");
    EXPECT_EQ(TextOf("textArmor"), std::to_string(report.figures.strength));
    EXPECT_EQ(build().figures().vehicleStrength(), report.figures.strength);
    EXPECT_EQ(TextOf("textMoney"), "0$");
    EXPECT_EQ(TextOf("text_btn_play"), "Play");  // from the text table
    EXPECT_EQ(TextOf("Canvas/PanelBlockList/Block_x1/Count"), "0");
}

// Follows one Block_x1 through its whole life: bought (owned 1), placed and confirmed (owned 0, 9
// file entries), picked up and deleted (owned 1, 8 entries). The steps depend on each other, so
// the stock and the file must be read at the points where they are.
TEST_F(GarageFixture, BuyDragTurnConfirmThenPickUpAndDelete) {
    Named();
    StartGarage();
    // Enough money for the purchase at 20 $, which leaves the 980 checked below.
    menu().SetMoney(1000);
    ASSERT_TRUE(driver->Click("TabBlock"));
    ASSERT_TRUE(driver->Click("Canvas/PanelBlockList/Block_x1"));
    ASSERT_TRUE(Active("PanelBuyBlock"));  // none owned: the shop opens
    EXPECT_EQ(TextOf("textBuy"), "20 $");
    EXPECT_FALSE(Active("ButtonSale"));
    ASSERT_TRUE(driver->Click("ButtonBuyBlok"));
    EXPECT_EQ(menu().GetMoney(), 980);
    EXPECT_EQ(Owned("Block_x1"), 1);
    // Buying a block also counts towards a daily task, kept in the protected preferences beside
    // the stock.
    EXPECT_EQ(PlayerPrefsSafe::GetInt("dailyTaskValue_0"), 1);
    EXPECT_TRUE(Active("ButtonSale"));
    EXPECT_EQ(TextOf("Canvas/PanelBlockList/Block_x1/Count"), "1");
    ASSERT_TRUE(driver->Click("ButtonCloseBuyBlock"));

    // The spot gives both a screen point to drag to and the connection point the block should snap
    // to. It is found before the drag and used again for the second one, once the vehicle is full.
    auto target = FreeSpotForCube();
    ASSERT_TRUE(target) << "no free point faces the camera";
    DragFromPalette("Block_x1", target->screen);
    ASSERT_TRUE(Active("PanelRotationBlock"));
    EXPECT_FALSE(build().placement().cantBuilding());
    engine::GameObject* held = build().placement().heldBlock();
    ASSERT_TRUE(held);
    // The block must sit on the connection point itself and not merely near the pointer, hence the
    // tight tolerance.
    EXPECT_LT(engine::math::Distance(held->transform().position(), target->point->position()), 1e-4f);
    // Taken before the click, so that the turn is measured against the pose the block got when it
    // snapped, whatever that was.
    const engine::Quaternion before = held->transform().rotation();
    ASSERT_TRUE(driver->Click("ButtonRotateRight"));
    EXPECT_NEAR(engine::math::Angle(before, held->transform().rotation()), 90.0f, 0.1f);
    ASSERT_TRUE(driver->Click("ButtonConfirmBlock"));
    EXPECT_FALSE(Active("PanelRotationBlock"));
    world->RunSeconds(0.6f);  // the save waits 0.4 s

    auto file = File();
    ASSERT_TRUE(file);
    // The cabin has no entry of its own but counts in totalBlock: 8 starter entries plus the new
    // block make 9, and the cabin makes 10.
    EXPECT_EQ(file->EntryCount(), 9u);
    EXPECT_EQ(file->totalBlock, 10);
    EXPECT_EQ(file->nameBlock.back(), "Block_x1");
    // The block left the stock when it was confirmed, so it is now in the file and no longer in
    // the owned count.
    EXPECT_EQ(Owned("Block_x1"), 0);
    EXPECT_EQ(TextOf("Canvas/PanelBlockList/Block_x1/Count"), "0");
    EXPECT_EQ(TextOf("textNumberBlock"), "10/10");
    // The count turns red at the limit: 10 blocks with room for 10.
    EXPECT_EQ(Find("textNumberBlock")->GetComponent<engine::ui::Text>()->color, engine::Color::Red());
    EXPECT_EQ(held->transform().parent(), vehicle().transform());
    // Its own materials are back.
    auto* renderer = held->GetComponent<ConnectionPoint>()->meshRenderer[0].get();
    EXPECT_NE(renderer->materials[0]->name, "TranspGreen");

    // The vehicle is full: another drag gives the limit message and takes nothing.
    engine::LogCapture log;
    // Owning one block makes the click select it instead of opening the shop, so the drag gets as
    // far as the capacity limit.
    PlayerPrefsSafe::SetInt("Block_x2", 1);
    ASSERT_TRUE(driver->Click("Canvas/PanelBlockList/Block_x2"));
    DragFromPalette("Block_x2", target->screen);
    EXPECT_TRUE(log.Contains("Достигнут лимит деталей!"));
    EXPECT_FALSE(build().placement().blockInHand());
    EXPECT_EQ(Find("textMaxBlock")->GetComponent<engine::ui::Animator>()->history().back(), "maxBlock");
    // A refused drag must leave the stock alone, or the player would lose a block that was never
    // placed.
    EXPECT_EQ(Owned("Block_x2"), 1);

    // Pick the new block up again and delete it: it goes back to the owned count. (The camera
    // follows the centre of the blocks; let it settle first.)
    world->RunSeconds(2);
    // Aims half a unit from the block's position along its own negative x axis. The offset is
    // rotated with the block, since the block was turned by 90 degrees before it was confirmed.
    const Vector2 onNew =
        ScreenOf(held->transform().position() + held->transform().rotation() * engine::Vector3(-0.5f, 0, 0));
    // Makes sure the press will land on the new block; with a neighbour in front, the rest of the
    // test would delete the wrong one.
    ASSERT_EQ(UnderPointer(onNew), held);
    driver->Press(onNew);
    driver->Release();
    ASSERT_TRUE(Active("PanelRotationBlock"));
    // Tells a block taken off the vehicle from a new one out of the palette. Deleting the first
    // adds one to the stock, while deleting the second leaves the stock as it was.
    EXPECT_TRUE(build().placement().editingBlock());
    ASSERT_TRUE(driver->Click("ButtonDeleteBlock"));
    world->RunSeconds(0.6f);
    EXPECT_EQ(Owned("Block_x1"), 1);
    EXPECT_EQ(vehicle().blocks().blocks().size(), 9u);
    file = File();
    ASSERT_TRUE(file);
    // The file is read again after the save delay; it is back to the 8 entries of the starter
    // vehicle.
    EXPECT_EQ(file->EntryCount(), 8u);
}

// A new block leaves the stock on confirmation, so both ways of dropping it before that must end
// with the 2 blocks owned at the start: letting go over empty space and deleting it from the
// rotation panel.
TEST_F(GarageFixture, ThrowingAwayANewBlockNeverTakesItFromTheCount) {
    Named();
    PlayerPrefsSafe::SetInt("Block_x1", 2);
    StartGarage();
    ASSERT_TRUE(driver->Click("Canvas/PanelBlockList/Block_x1"));
    EXPECT_FALSE(Active("PanelBuyBlock"));  // owned: no shop, ready to drag
    // Let go over empty space: the block disappears.
    DragFromPalette("Block_x1", {640, 700});
    EXPECT_FALSE(build().placement().blockInHand());
    EXPECT_FALSE(Active("PanelRotationBlock"));
    // Runs past the 0.4 s save delay, so that a late save changing the stock would show here.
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
    EXPECT_EQ(vehicle().blocks().blocks().size(), 9u);
}

TEST_F(GarageFixture, UnconnectedBlocksStopPlayAndFlashRed) {
    // The starter vehicle plus two frame blocks hanging on each other away from it.
    SaveArrVehicle record = MenuUI::StarterVehicle();
    // The two blocks are one unit apart along x, so they link to each other but not to the
    // vehicle. A check that only asked whether a block has some neighbour would let them through.
    record.Append("Block_x1", {4, 0, 4}, engine::math::Identity());
    record.Append("Block_x1", {3, 0, 4}, engine::math::Identity());
    // The entries plus the cabin: 8 starter entries and 2 loose ones give 10, so the total is 11,
    // the number of blocks expected in the garage below.
    record.totalBlock = static_cast<int32_t>(record.EntryCount()) + 1;
    WriteVehicle(record);
    // Raises the capacity, since 11 blocks would not fit the 10 places of a new player.
    PlayerPrefsSafe::SetInt("spaceBlockSelf", 20);
    Named();
    StartGarage();
    ASSERT_EQ(vehicle().blocks().blocks().size(), 11u);
    engine::LogCapture log;
    ASSERT_TRUE(driver->Click("ButtonPlay"));
    EXPECT_TRUE(Active("PanelLoad"));
    // The loading panel covers the check, and its result is in by 1.1 s. On failure the panel
    // closes and the play button stays, so the player can mend the vehicle.
    world->RunSeconds(1.1f);
    EXPECT_TRUE(log.Contains("Блоки не соеденены!"));
    EXPECT_FALSE(Active("PanelSelectTypeGame"));
    EXPECT_TRUE(Active("ButtonPlay"));
    EXPECT_FALSE(Active("PanelLoad"));
    // The cabin is at index 0 and the 8 starter entries at 1 to 8, so the two appended blocks are
    // at 9 and 10.
    for (size_t i : {size_t(9), size_t(10)}) {
        auto* block = vehicle().blocks().blocks()[i]->GetComponent<ConnectionPoint>();
        EXPECT_EQ(block->meshRenderer[0]->materials[0]->name, "TranspRed") << i;
        EXPECT_FALSE(block->checkLinkBlock);
    }
    // Index 7 belongs to the starter vehicle: the flash must mark the loose blocks and leave
    // joined ones alone.
    auto* joined = vehicle().blocks().blocks()[7]->GetComponent<ConnectionPoint>();
    EXPECT_NE(joined->meshRenderer[0]->materials[0]->name, "TranspRed");
    world->RunSeconds(3.1f);  // the flash ends
    auto* loose = vehicle().blocks().blocks()[9]->GetComponent<ConnectionPoint>();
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
    // The check before play leaves typeGame at -1, meaning that no mode is chosen yet; the mode
    // buttons then write their own number, 3 for online and 4 for player against player.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("typeGame"), -1);

    // Online: the server list opens over the mode choice; the garage stays as it is.
    ASSERT_TRUE(driver->Click("ButtonOnline"));
    world->RunSeconds(0.1f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "garage");
    EXPECT_TRUE(Active("PanelSelectServer"));
    EXPECT_FALSE(Active("PanelLoad"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("typeGame"), 3);
    ASSERT_TRUE(driver->Click("ButtonBackServer"));
    EXPECT_FALSE(Active("PanelSelectServer"));
    EXPECT_TRUE(Active("PanelSelectTypeGame"));
    // Going back takes two steps, from the server list to the mode choice and from there to the
    // garage, where the play button returns.
    ASSERT_TRUE(driver->Click("ButtonBack"));
    EXPECT_FALSE(Active("PanelSelectTypeGame"));
    EXPECT_TRUE(Active("ButtonPlay"));

    // Player against player: strong enough, its scene starts.
    ASSERT_TRUE(driver->Click("ButtonPlay"));
    world->RunSeconds(1.1f);
    ASSERT_TRUE(driver->Click("ButtonPvp"));
    world->RunSeconds(0.1f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "pvp");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("typeGame"), 4);

    // The values follow the presses in order: Play gives 0, Online 4, Play again 0 and Pvp 5. For
    // the two modes that is typeGame plus one: 3 gives 4 and 4 gives 5.
    std::vector<int> levels;
    for (const auto& e : Firecasts::events())
        if (e.name == Firecasts::kLevelStart) levels.push_back(e.value);
    // The last one is the pvp scene's own start, its build index.
    EXPECT_EQ(levels, (std::vector<int>{0, 4, 0, 5, 5}));
}

TEST_F(GarageFixture, LayoutFitsAPhoneScreen) {
    // Set before the garage starts, so that the scene is laid out for this size from the
    // beginning.
    engine::Screen::SetSize(2340, 1080);
    Named();
    StartGarage();
    // Everything the player presses lies on the screen and the bottom strip stays below the
    // height from which presses pick up blocks.
    for (const char* path : {"ButtonPlay", "TabBlock", "TabRadar", "Canvas/PanelBlockList/Block_x1",
                             "textMoney", "PanelCharacteristicVehicle", "ButtonEditName", "Product_Free"}) {
        // The origin is the bottom left corner, so y + height is the top edge of a widget.
        engine::Rect r = engine::ui::ScreenRectOf(Find(path));
        EXPECT_GE(r.x, 0) << path;
        EXPECT_GE(r.y, 0) << path;
        EXPECT_LE(r.x + r.width, 2340) << path;
        EXPECT_LE(r.y + r.height, 1080) << path;
    }
    // At a height of 1080 the limit is 162 pixels. A button reaching above it would share its area
    // with presses meant for blocks.
    for (const char* path : {"ButtonPlay", "TabBlock", "Canvas/PanelBlockList/Block_x1"})
        EXPECT_LT(engine::ui::ScreenRectOf(Find(path)).y + engine::ui::ScreenRectOf(Find(path)).height,
                  0.15f * 1080)
            << path;
    // A whole drag at this size shows that the pointer still meets the right point of the vehicle
    // on a wide screen.
    auto target = FreeSpotForCube();
    ASSERT_TRUE(target);
    PlayerPrefsSafe::SetInt("Block_x1", 1);
    ASSERT_TRUE(driver->Click("Canvas/PanelBlockList/Block_x1"));
    DragFromPalette("Block_x1", target->screen);
    EXPECT_TRUE(Active("PanelRotationBlock"));
}

namespace {
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    constexpr float kSlack = 0.5f;  // touching edges are not an overlap
    return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width && a.y + kSlack < b.y + b.height &&
           b.y + kSlack < a.y + a.height;
}
// Here the slack forgives an overhang of up to half a pixel on each side: with an outer left edge
// at 10, an inner one at 9.5 passes and one at 9.4 fails.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    constexpr float kSlack = 0.5f;
    return inner.x + kSlack >= outer.x && inner.y + kSlack >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}
}  // namespace

TEST_F(GarageFixture, PanelsPaletteAndIconsKeepClearOfEachOtherOnBothScreens) {
    for (engine::Vector2 size : {engine::Vector2{1280, 720}, engine::Vector2{2340, 1080}}) {
        // Names the screen size in failure messages, since the same checks run for both sizes.
        SCOPED_TRACE(std::to_string(static_cast<int>(size.x)) + "x" +
                     std::to_string(static_cast<int>(size.y)));
        // The driver works on the world, so it goes first. Both are dropped before the size
        // changes, and the garage is then built anew for the new screen.
        driver.reset();
        world.reset();
        engine::Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
        Named();
        StartGarage();
        // Looks the widget up and measures it at each call, because the layout changes with the
        // tab and the opened panels.
        auto rect = [&](const std::string& path) { return engine::ui::ScreenRectOf(Find(path)); };
        const engine::Rect screen{0, 0, size.x, size.y};

        // Every tab's palette fits between the tabs and the reset and play buttons, and each
        // icon (at its native size, as the button puts it) stays inside its button, under the name.
        for (int kind = 0; kind < kBlockTypeCount; ++kind) {
            if (static_cast<BlockType>(kind) == BlockType::Cabina) continue;
            build().ChooseTab(static_cast<BlockType>(kind));
            // One frame lets the layout follow the new tab before its rectangles are read.
            world->Step(1.0f / 60);
            const engine::Rect strip = rect("Canvas/PanelBlockList");
            for (const char* other : {"PanelTypeBlock", "ButtonResetVehicle", "ButtonPlay"})
                EXPECT_FALSE(Overlap(strip, rect(other))) << kind << " " << other;
            for (const auto& b : build().palette().buttons()) {
                // Skips empty places and buttons hidden under the current tab, whose rectangles
                // say nothing about what the player sees.
                if (!b || !b->gameObject()->activeSelf()) continue;
                const std::string path = "Canvas/PanelBlockList/" + b->nameBlock;
                EXPECT_TRUE(Inside(rect(path + "/Icon"), rect(path))) << path;
                EXPECT_FALSE(Overlap(rect(path + "/Icon"), rect(path + "/Name"))) << path;
            }
        }

        // The shop of a block, with the mode choice opened over it.
        build().SelectBlock(nullptr, "Turret_machine", "BlockIcon/Turret_machine");
        // Opened directly, without the play button, so the check before play and its wait are not
        // needed to get both panels on screen together.
        Find("PanelSelectTypeGame")->SetActive(true);
        world->Step(1.0f / 60);
        ASSERT_TRUE(Active("PanelBuyBlock"));
        const engine::Rect shop = rect("PanelBuyBlock");
        EXPECT_TRUE(Inside(shop, screen));
        for (const char* other : {"textMoney", "Product_Free", "ButtonPlay", "PanelCharacteristicVehicle",
                                  "PanelSelectTypeGame", "Canvas/PanelBlockList"})
            EXPECT_FALSE(Overlap(shop, rect(other))) << other;
        const engine::Rect icon = rect("iconBlock");
        EXPECT_TRUE(Inside(icon, shop));
        EXPECT_FALSE(Overlap(icon, rect("textNameBlock")));
        EXPECT_FALSE(Overlap(icon, rect("Parameters")));
        EXPECT_TRUE(Inside(rect("PanelSelectTypeGame"), screen));
        EXPECT_TRUE(Inside(rect("PanelRotationBlock"), screen));
    }
}

// The panels find their widgets by the names scripts use: a renamed object would leave an
// operation doing nothing, so every operation is tried on the real garage.
TEST_F(GarageFixture, EveryPanelReachesItsWidgetsByTheirNames) {
    Named();
    StartGarage();
    MenuUI& m = menu();
    auto nameOf = [](engine::GameObject* o) { return o ? o->name() : std::string("<none>"); };
    EXPECT_EQ(nameOf(m.build().blockList()), "PanelBlockList");
    EXPECT_EQ(nameOf(m.build().capacityPanel()), "PanelAddSpaceBlock");
    EXPECT_EQ(nameOf(m.figures().panel()), "PanelCharacteristicVehicle");
    EXPECT_EQ(nameOf(m.modes().modeChoice()), "PanelSelectTypeGame");
    EXPECT_EQ(nameOf(m.modes().serverChoice()), "PanelSelectServer");
    EXPECT_EQ(nameOf(m.cards().loading()), "PanelLoad");
    EXPECT_EQ(nameOf(m.cards().options()), "PanelOptions");
    EXPECT_EQ(nameOf(m.cards().garageSlots()), "PanelGarage");
    EXPECT_EQ(nameOf(m.freeRewardButton()), "Product_Free");
    EXPECT_TRUE(m.rotationPad());
    EXPECT_TRUE(m.modes().connectButton());
    // The comparison covers the order as well as the names, so adding, removing or moving a card
    // means changing this list too.
    std::vector<std::string> cards;
    for (engine::GameObject* card : m.cards().All()) cards.push_back(card->name());
    EXPECT_EQ(cards, (std::vector<std::string>{
                         "PanelInputNamePlayer", "PanelRewardEveryDay", "PanelPrivacyPolicy", "PanelRateUs",
                         "PanelDailyTasks", "PanelLootBox", "PanelGarage", "PanelAddSpaceBlock",
                         "PanelSelectTypeGame", "PanelSelectServer", "PanelOptions", "PanelPlayerInfo"}));
    for (const engine::AudioClipPtr* clip :
         {&m.sounds().click(), &m.sounds().error(), &m.sounds().noMoney(), &m.sounds().cash(),
          &m.sounds().blockPlaced(), &m.sounds().sale(), &m.sounds().openBox()})
        EXPECT_TRUE(*clip);

    m.build().ShowRotation(true);
    EXPECT_TRUE(Active("PanelRotationBlock"));
    EXPECT_TRUE(m.build().rotationShown());
    m.build().OpenCapacity("77$");
    EXPECT_TRUE(Active("PanelAddSpaceBlock"));
    EXPECT_EQ(TextOf("textPriceAddSpace"), "77$");

    const std::pair<Figure, const char*> figures[] = {
        {Figure::Mass, "textMass"},     {Figure::Armour, "textArmor"},  {Figure::Speed, "textSpeed"},
        {Figure::Attack, "textAttack"}, {Figure::Energy, "textEnergy"}, {Figure::Blocks, "textNumberBlock"}};
    for (const auto& [figure, name] : figures) {
        // Writes the widget's own name as the figure. If Mass went to textArmor by mistake,
        // textMass would not read "textMass" and the check would fail.
        m.figures().Set(figure, name);
        EXPECT_EQ(TextOf(name), name);
    }

    m.shop().Open(true);
    // Two parameters are given and the rows count from 0, so Parameter_1 shows "2" and Parameter_2
    // must be hidden.
    m.shop().Show({"Shown block", "", {{"first", "1"}, {"second", "2"}}, "10 $", "Sell for 5$", "Sell 5$"});
    EXPECT_TRUE(m.shop().shown());
    EXPECT_EQ(TextOf("textNameBlock"), "Shown block");
    EXPECT_EQ(TextOf("textBuy"), "10 $");
    EXPECT_EQ(TextOf("textSale"), "Sell for 5$");
    EXPECT_EQ(TextOf("Canvas/PanelBuyBlock/Parameters/Parameter_1/Value"), "2");
    EXPECT_FALSE(Active("Canvas/PanelBuyBlock/Parameters/Parameter_2"));
    // Sets the two buttons to opposite states, so a mix-up between them would show.
    m.shop().ShowSaleButton(true);
    m.shop().ShowBuyButton(false);
    EXPECT_TRUE(Active("ButtonSale"));
    EXPECT_FALSE(Active("ButtonBuyBlok"));

    m.modes().OpenModeChoice();
    m.modes().OpenServerChoice();
    EXPECT_TRUE(Active("PanelSelectServer"));
    EXPECT_FALSE(Active("ButtonPlay"));
    m.modes().SetServersInfo("two servers");
    m.modes().ShowUpdateNotice(true, "update, please");
    m.modes().ShowConnect(true);
    m.modes().ShowServerListLoading(false);
    EXPECT_EQ(TextOf("textServersInfo"), "two servers");
    EXPECT_EQ(TextOf("TextUpdateInfo"), "update, please");
    EXPECT_TRUE(Active("PanelUpdateGame"));
    EXPECT_TRUE(Active("ButtonConnect"));
    EXPECT_FALSE(Active("ImageLoadingList"));
    m.cards().ShowLoading(true);
    EXPECT_TRUE(Active("PanelLoad"));
    EXPECT_TRUE(m.cards().AnyShown());
}

TEST_F(GarageFixture, ARussianDeviceStartsInRussian) {
    // Starts from the current options and changes just the language, then applies them before the
    // garage starts, because the start is where the language is picked and stored in gameLang.
    engine::PlatformOptions options = engine::Platform::options();
    options.language = "Russian";
    engine::Platform::Configure(options);
    StartGarage();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("gameLang"), 1);
    EXPECT_EQ(TextOf("text_btn_play"), "Играть");
    EXPECT_EQ(TextOf("text_btn_save"), "Сохранить");
    EXPECT_EQ(TextOf("text_load"), "Загрузка ...");
}

TEST_F(GarageFixture, DeletingTheLastBlockLeavesACabinOnlyFileAndTheBlockInStock) {
    // The cabin with one frame block from the starter vehicle.
    const SaveArrVehicle starter = MenuUI::StarterVehicle();
    // Copies one frame block with its own position and rotation, so that it stands where the
    // starter vehicle has it.
    SaveArrVehicle record;
    for (size_t i = 0; i < starter.EntryCount(); ++i)
        if (starter.nameBlock[i] == "Block_x1") {
            record.Append("Block_x1", starter.Position(i), starter.Rotation(i));
            break;
        }
    // Stops here if the starter vehicle has no Block_x1, as the record would then be empty.
    ASSERT_EQ(record.EntryCount(), 1u);
    record.totalBlock = 2;
    WriteVehicle(record);
    Named();
    StartGarage();
    world->RunSeconds(2);  // the camera settles on the centre of the blocks
    ASSERT_EQ(vehicle().blocks().count(), 2u);
    engine::GameObject* block = vehicle().blocks().blocks()[1].get();
    auto* renderer = block->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(renderer);
    // Aims at the middle of the drawn mesh, which need not be where the block's transform position
    // lies.
    const Vector2 on = ScreenOf(renderer->bounds().center);
    ASSERT_EQ(UnderPointer(on), block);
    driver->Press(on);
    driver->Release();
    ASSERT_TRUE(build().placement().editingBlock());
    ASSERT_TRUE(driver->Click("ButtonDeleteBlock"));
    world->RunSeconds(0.6f);
    EXPECT_EQ(Owned("Block_x1"), 1);
    auto file = File();
    ASSERT_TRUE(file);
    // An empty entry list is a valid save and must replace the old file. If the save were skipped,
    // the block would be in stock and also come back on the vehicle at the next load.
    EXPECT_EQ(file->totalBlock, 1);
    EXPECT_EQ(file->EntryCount(), 0u);
    // So the next load does not bring the block back beside the one in stock.
    ASSERT_TRUE(driver->Click("ButtonResetVehicle"));
    world->RunSeconds(1);
    EXPECT_EQ(vehicle().blocks().count(), 1u);
}

// By touch the consent card lies over the vehicle: a press on it answers the card and never
// takes the block behind it; beside the card a block is still taken.
TEST_F(GarageFixture, APressOnTheConsentCardDoesNotTakeTheBlockBehindIt) {
    Named();
    StartGarage();
    world->RunSeconds(2);  // the camera settles on the vehicle
    // Zero stands for "not found" and is checked after the loop.
    Vector2 onBlock{0};
    for (const auto& entry : vehicle().blocks().blocks()) {
        engine::GameObject* block = entry.get();
        if (!block || block->name() == "Cabina") continue;
        const Vector2 at = ScreenOf(block->transform().position());
        // Takes a block only if the pointer meets that same block at its position, so one hidden
        // behind another is passed over.
        if (UnderPointer(at) == block) {
            onBlock = at;
            break;
        }
    }
    ASSERT_NE(onBlock, Vector2(0)) << "no block of the starter vehicle is in view";
    engine::GameObject* card = Find("Canvas/PanelPrivacyPolicy");
    ASSERT_TRUE(card);
    // Closes the other prompts, so that the consent card is the one thing that can stop the press.
    for (const char* prompt : {"PanelInputNamePlayer", "PanelRewardEveryDay", "PanelRateUs"})
        Find(std::string("Canvas/") + prompt)->SetActive(false);
    card->SetActive(true);
    engine::ui::RectOf(card)->Stretch();  // as if it stood over the vehicle
    world->Step(1.0f / 60);
    driver->Press(onBlock);
    driver->Release();
    EXPECT_FALSE(Active("PanelRotationBlock"));
    EXPECT_FALSE(build().placement().editingBlock());

    // The card stays open but no longer covers the point. The same press now takes the block,
    // which shows that the card's area decides and not the mere fact that it is open.
    engine::ui::RectOf(card)->Place({0, 0}, {0, 0}, {10, 10}, {0, 0});  // in a corner, away from it
    world->Step(1.0f / 60);
    driver->Press(onBlock);
    driver->Release();
    EXPECT_TRUE(Active("PanelRotationBlock"));
}

TEST_F(GarageFixture, TheChosenPaletteTabIsLit) {
    Named();
    StartGarage();
    auto colour = [&](const char* tab) { return Find(tab)->GetComponent<engine::ui::Image>()->color; };
    // The lit colour is read from the tab chosen at the start, so the test holds whatever colours
    // the design uses.
    const engine::Color lit = colour("TabBlock");  // the garage starts on the frames
    // Without this difference the checks below would prove nothing.
    EXPECT_NE(lit, colour("TabWeapon"));
    ASSERT_TRUE(driver->Click("TabWeapon"));
    EXPECT_EQ(colour("TabWeapon"), lit);
    // The tab left behind must lose the highlight, or two tabs would look chosen.
    EXPECT_NE(colour("TabBlock"), lit);
}
