// Undo and redo played through the garage's buttons and keys.
#include "engine/input/input.h"
#include "game/progression/daily_task.h"
#include "tests/game/garage/garage_tools_fixture.h"

using namespace game;

class BuildHistoryTest : public GarageToolsFixture {
protected:
    static constexpr float kRebuild = 0.4f;  // seconds: a vehicle of twenty blocks stands again

    void Start(int money) {
        WriteVehicle(MenuUI::StarterVehicle());
        PlayerPrefsSafe::SetInt("spaceBlockSelf", 40);
        Named();
        StartGarage();
        menu().SetMoney(money);
        vehicle().assembly().Save();  // the garage's own save writes the rotations normalised
        world->RunSeconds(0.1f);
    }
    void Buy(const std::string& block, const std::string& tab = "TabBlock") {
        ASSERT_TRUE(driver->Click(tab));
        ASSERT_TRUE(driver->Click("Canvas/PanelBlockList/" + block));
        ASSERT_TRUE(Active("PanelBuyBlock"));
        ASSERT_TRUE(driver->Click("ButtonBuyBlok"));
    }
    void Sell() {
        ASSERT_TRUE(driver->Click("ButtonSale"));
        ASSERT_TRUE(driver->Click("ButtonConfirmSale"));
    }
    engine::GameObject* Place(const std::string& block) {
        if (Active("PanelBuyBlock")) driver->Click("ButtonCloseBuyBlock");
        world->RunSeconds(2);  // the camera follows the blocks' centre: let it settle
        auto target = FreeSpotForCube();
        EXPECT_TRUE(target) << "no free point in sight";
        if (!target) return nullptr;
        EXPECT_TRUE(driver->Click("Canvas/PanelBlockList/" + block));
        DragFromPalette(block, target->screen);
        engine::GameObject* held = build().placement().heldBlock();
        EXPECT_TRUE(driver->Click("ButtonConfirmBlock"));
        EXPECT_FALSE(build().placement().blockInHand());
        return held;
    }
    void Undo(bool withKeys) {
        if (withKeys) {
            engine::Input::SetKey(engine::KeyCode::LeftControl, true);
            driver->PressKey(engine::KeyCode::Z);
            engine::Input::SetKey(engine::KeyCode::LeftControl, false);
        } else {
            ASSERT_TRUE(driver->Click("ButtonUndo"));
        }
        world->RunSeconds(kRebuild);
    }
    void Redo(bool withKeys) {
        if (withKeys) {
            engine::Input::SetKey(engine::KeyCode::LeftControl, true);
            driver->PressKey(engine::KeyCode::Y);
            engine::Input::SetKey(engine::KeyCode::LeftControl, false);
        } else {
            ASSERT_TRUE(driver->Click("ButtonRedo"));
        }
        world->RunSeconds(kRebuild);
    }
};

TEST_F(BuildHistoryTest, FiftyMixedStepsUndoToTheStartAndRedoToTheEnd) {
    Start(5000);
    const Store start = Now();
    int steps = 0;
    for (int cycle = 0; cycle < 10; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        Buy("Block_x1");                                 // a purchase
        engine::GameObject* placed = Place("Block_x1");  // a placement
        ASSERT_TRUE(placed);
        PickUp(placed);
        ASSERT_TRUE(Active("PanelRotationBlock"));
        if (cycle % 3 == 2) {
            ASSERT_TRUE(driver->Click("ButtonDeleteBlock"));  // a deletion
            world->RunSeconds(0.6f);
            placed = Place("Block_x1");  // a placement
            ASSERT_TRUE(placed);
            PickUp(placed);
        }
        ASSERT_TRUE(driver->Click("ButtonRotateRight"));
        ASSERT_TRUE(driver->Click("ButtonConfirmBlock"));  // a turn
        if (cycle % 3 != 2) {
            Buy("Block_x1");  // a purchase
            Sell();           // a sale
        }
        steps += 5;
        ASSERT_EQ(tools().history().size(), static_cast<size_t>(steps));
    }
    ASSERT_GE(steps, 50);
    vehicle().assembly().Save();  // a turned block is written with the next save
    const Store end = Now();
    ASSERT_NE(end, start);
    EXPECT_EQ(end.money, start.money - 7 * 30 - 3 * 20);

    for (int i = 0; i < steps; ++i) Undo(i % 4 == 0);
    EXPECT_EQ(Now(), start);
    EXPECT_EQ(vehicle().blocks().count(), 9u);
    EXPECT_FALSE(tools().history().CanUndo());
    Undo(false);  // nothing left: nothing changes
    EXPECT_EQ(Now(), start);

    for (int i = 0; i < steps; ++i) Redo(i % 5 == 0);
    EXPECT_EQ(Now(), end);
    EXPECT_EQ(vehicle().blocks().count(), File()->EntryCount() + 1);
    EXPECT_FALSE(tools().history().CanRedo());
    world->RunSeconds(0.1f);
    EXPECT_EQ(TextOf("Canvas/PanelBlockList/Block_x1/Count"), std::to_string(end.counts.at("Block_x1")));
}

TEST_F(BuildHistoryTest, NoLoopOfUndoAndRedoGainsMoney) {
    Start(100);
    const Store start = Now();
    auto neverAbove = [&] { EXPECT_LE(Now().money, start.money); };
    // buy -> sell -> undo -> undo -> redo -> redo, again and again.
    for (int round = 0; round < 3; ++round) {
        Buy("Block_x1");
        Sell();
        neverAbove();
        for (int i = 0; i < 2; ++i) Undo(false), neverAbove();
        EXPECT_EQ(Now(), start);
        for (int i = 0; i < 2; ++i) Redo(false), neverAbove();
        Undo(false);  // the sale undone: the money goes back, the block comes back
        EXPECT_EQ(Owned("Block_x1"), 1);
        Undo(false);
        EXPECT_EQ(Now(), start);
    }
    // A sale whose money was spent meanwhile cannot be undone: nothing comes back for free.
    Buy("Block_x1");
    Sell();
    const int left = menu().GetMoney();
    menu().SetMoney(-left);  // spent elsewhere
    const Store spent = Now();
    Undo(false);
    EXPECT_EQ(Now(), spent);
    EXPECT_EQ(tools().noticeKey(), "text_undo_no_money");
    // A purchase redone needs the money again.
    menu().SetMoney(left);
    Undo(false);  // the sale
    Undo(false);  // the purchase
    EXPECT_EQ(Now(), start);
    menu().SetMoney(-start.money);
    const Store broke = Now();
    Redo(false);
    EXPECT_EQ(Now(), broke);
    EXPECT_EQ(tools().noticeKey(), "text_redo_no_money");
}

TEST_F(BuildHistoryTest, DoublePressesAndPressesDuringAReloadDoNothingHarmful) {
    Start(1000);
    const Store start = Now();
    Buy("Block_x1");
    Place("Block_x1");
    world->RunSeconds(0.6f);
    const Store placed = Now();
    // Two presses in a row: the first undo rebuilds the vehicle, the second finds it building.
    ASSERT_TRUE(driver->Click("ButtonUndo"));
    ASSERT_TRUE(vehicle().assembly().assembling());
    driver->Click("ButtonUndo");
    driver->Click("ButtonCopyVehicle");
    driver->Click("ButtonPasteVehicle");
    EXPECT_FALSE(tools().pasteSummary());
    world->RunSeconds(kRebuild);
    EXPECT_EQ(File()->EntryCount(), 8u);
    EXPECT_EQ(Owned("Block_x1"), 1);  // only the placement was undone
    EXPECT_TRUE(tools().history().CanUndo());
    // A reload from the file: every tool waits until the vehicle stands.
    ASSERT_TRUE(driver->Click("ButtonResetVehicle"));
    ASSERT_TRUE(vehicle().assembly().assembling());
    const Store reloading = Now();
    driver->Click("ButtonRedo");
    driver->Click("ButtonUndo");
    EXPECT_EQ(Now(), reloading);
    world->RunSeconds(kRebuild);
    Redo(false);
    Redo(false);  // nothing more to redo
    EXPECT_EQ(Now(), placed);
    EXPECT_EQ(vehicle().blocks().count(), 10u);
    Undo(false);
    Undo(false);
    EXPECT_EQ(Now(), start);
}

TEST_F(BuildHistoryTest, AMirroredPairIsOneStep) {
    WriteVehicle(CabinOnly());
    PlayerPrefsSafe::SetInt("Wheel_ordinary", 2);
    Named();
    StartGarage();
    const Store start = Now();
    ASSERT_TRUE(driver->Click("ButtonMirrorBuilding"));
    DragOnto("TabWheel", "Wheel_ordinary", PointOf(Cabin(), "Point_Right_1"));
    ASSERT_TRUE(driver->Click("ButtonConfirmBlock"));
    ASSERT_EQ(tools().history().size(), 1u);
    const Store pair = Now();
    Undo(false);
    EXPECT_EQ(Now(), start);
    EXPECT_EQ(vehicle().blocks().count(), 1u);
    Redo(true);
    EXPECT_EQ(Now(), pair);
    EXPECT_EQ(vehicle().blocks().count(), 3u);
}

TEST_F(BuildHistoryTest, AnotherGarageSlotStartsAFreshHistory) {
    Start(100);
    Buy("Block_x1");
    ASSERT_TRUE(tools().history().CanUndo());
    engine::PlayerPrefs::SetInt("changePlace", 1);  // the slot panel chose slot 1
    const Store other = Now();
    EXPECT_FALSE(tools().history().CanUndo());
    Undo(false);
    EXPECT_EQ(Now(), other);
    engine::PlayerPrefs::SetInt("changePlace", 0);
    EXPECT_FALSE(tools().history().CanUndo());  // the old history is gone for good
}

// Tasks "Buy 3 blocks" and "Earn 1000$" fed by garage steps, then claimed: undoing those steps
// must not leave the rewards as money from nothing.
class ClaimedTaskHistoryTest : public BuildHistoryTest {
protected:
    void DrawBuyAndEarnTasks() {
        const int kinds[] = {0, 9, 3};  // bought blocks, money earned, distance driven
        for (int slot = 0; slot < 3; ++slot) {
            PlayerPrefsSafe::SetInt("curTask_" + std::to_string(slot), kinds[slot]);
            PlayerPrefsSafe::SetInt("statusTask_" + std::to_string(slot), 1);
        }
    }
    void Claim(int slot) {
        for (DailyTask* task : world->FindObjectsOfType<DailyTask>(true)) {
            task->SetTask();
            if (task->idNum == slot) task->GetReward();
        }
        Find("PanelDailyTasks")->SetActive(false);  // the claim opened it
        world->RunSeconds(0.1f);
    }
    static std::string Blueprint(const std::vector<std::pair<std::string, std::string>>& blocks) {
        SaveArrVehicle record = CabinOnly();
        for (const auto& [block, point] : blocks) AppendOn(record, block, point);
        return VehicleString::Write(record);
    }
    void UndoAll() {
        for (int i = 0; i < 20 && tools().history().CanUndo(); ++i) Undo(true);
        EXPECT_FALSE(tools().history().CanUndo());
    }
};

TEST_F(ClaimedTaskHistoryTest, UndoNeverGoesBackPastAClaimedTask) {
    DrawBuyAndEarnTasks();
    Start(3000);
    const int start = menu().GetMoney();
    Buy("Turret_rocket", "TabWeapon");
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(driver->Click("ButtonBuyBlok"));
    for (int i = 0; i < 4; ++i) Sell();
    ASSERT_GE(PlayerPrefsSafe::GetInt("dailyTaskValue_0"), 3);
    ASSERT_GE(PlayerPrefsSafe::GetInt("dailyTaskValue_9"), 1000);
    Claim(0);
    Claim(1);
    const int rewards = 100 + 250;
    const int sold = start - 4 * 550 + 4 * 275;
    ASSERT_EQ(menu().GetMoney(), sold + rewards);
    UndoAll();
    EXPECT_EQ(menu().GetMoney(), sold + rewards) << "no step before the claims is undone";
    EXPECT_EQ(Owned("Turret_rocket"), 0);
    EXPECT_LE(menu().GetMoney() - rewards, start) << "the rewards were earned by what stays done";
    // Steps after the claims undo as before.
    Buy("Block_x1");
    Undo(true);
    EXPECT_EQ(menu().GetMoney(), sold + rewards);
}

TEST_F(ClaimedTaskHistoryTest, APastedBlueprintThatFedAClaimedTaskStaysPasted) {
    DrawBuyAndEarnTasks();
    Start(3000);
    // One frame stands on the starter vehicle: three are bought.
    engine::Clipboard::SetText(Blueprint({{"Block_x1", "Point_Rear_12"},
                                          {"Block_x1", "Point_Rear_14"},
                                          {"Block_x1", "Point_Front_8"},
                                          {"Block_x1", "Point_Top_19"}}));
    ASSERT_TRUE(driver->Click("ButtonPasteVehicle"));
    ASSERT_TRUE(driver->Click("ButtonPasteBuild"));
    world->RunSeconds(kRebuild);
    ASSERT_GE(PlayerPrefsSafe::GetInt("dailyTaskValue_0"), 3);
    const Store pasted = Now();
    Claim(0);
    const int paid = menu().GetMoney();
    EXPECT_EQ(paid, pasted.money + 100);
    UndoAll();
    EXPECT_EQ(menu().GetMoney(), paid);
    EXPECT_EQ(Now(), Store(pasted.file, paid, pasted.counts));
}
