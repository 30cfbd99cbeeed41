// Blueprints through the clipboard: copy, the paste summary, building what was pasted, and
// the strings a paste refuses.
#include "tests/game/garage/garage_tools_fixture.h"

using namespace game;

// Copies and pastes vehicles through the garage's buttons and compares what the player has before
// and after. Start stores a vehicle, a capacity and a name, starts the garage and then sets the
// money. A paste takes two presses: ButtonPasteVehicle turns the clipboard into a summary or a
// notice, and ButtonPasteBuild pays and builds from that summary. Equal snapshots from Now() show
// that nothing was spent, gained or changed, so each test takes one after its own setup and before
// the first press.
class BlueprintTest : public GarageToolsFixture {
protected:
    void Start(int money) {
        WriteVehicle(MenuUI::StarterVehicle());
        PlayerPrefsSafe::SetInt("spaceBlockSelf", 12);
        Named();
        StartGarage();
        menu().SetMoney(money);
        vehicle().assembly().Save();  // the garage's own save writes the rotations normalised
        world->RunSeconds(0.1f);
    }
    // Cabin points for every entry, so the pasted vehicle holds together.
    static std::string Blueprint(const std::vector<std::pair<std::string, std::string>>& blocks) {
        SaveArrVehicle record = CabinOnly();
        for (const auto& [block, point] : blocks) AppendOn(record, block, point);
        return VehicleString::Write(record);
    }
};

TEST_F(BlueprintTest, CopyPutsTheVehicleStringOnTheClipboard) {
    // With no money at all, the build below can only go through if the paste really costs nothing.
    Start(0);
    ASSERT_TRUE(driver->Click("ButtonCopyVehicle"));
    EXPECT_EQ(engine::Clipboard::GetText(), VehicleString::Write(*File()));
    EXPECT_EQ(TextOf("textGarageNotice"), LocalizationText::GetText("text_vehicle_copied"));
    // Pasting the same vehicle costs nothing and changes nothing.
    const Store before = Now();
    ASSERT_TRUE(driver->Click("ButtonPasteVehicle"));
    ASSERT_TRUE(tools().pasteSummary());
    EXPECT_EQ(tools().pasteSummary()->totalPrice, 0);
    ASSERT_TRUE(driver->Click("ButtonPasteBuild"));
    EXPECT_FALSE(Active("PanelPasteSummary"));
    EXPECT_EQ(Now(), before);
    // A paste that changes nothing leaves no undo step behind.
    EXPECT_EQ(tools().history().size(), 0u);
}

TEST_F(BlueprintTest, APasteBuysOnlyTheBlocksThatAreNotOwned) {
    Start(1000);
    // Owned means stock plus what stands on the current vehicle. The starter has one Block_x1 and
    // one Turret_machine but no big wheel, so with this stock the player owns 2, 1 and 1.
    PlayerPrefsSafe::SetInt("Block_x1", 1);
    PlayerPrefsSafe::SetInt("Wheel_big", 1);
    // Three frames (one in stock, one on the vehicle: one to buy), two big wheels (one to
    // buy) and the turret already on the vehicle.
    engine::Clipboard::SetText(Blueprint({{"Wheel_big", "Point_Right_1"},
                                          {"Wheel_big", "Point_Left_5"},
                                          {"Block_x1", "Point_Rear_12"},
                                          {"Block_x1", "Point_Rear_14"},
                                          {"Block_x1", "Point_Front_8"},
                                          {"Turret_machine", "Point_Top_19"}}));
    const Store before = Now();
    ASSERT_TRUE(driver->Click("ButtonPasteVehicle"));
    ASSERT_TRUE(Active("PanelPasteSummary"));
    const PasteSummary& summary = *tools().pasteSummary();
    // Six entries make three lines, one for each block name, in the order the names first appear
    // in the blueprint.
    ASSERT_EQ(summary.lines.size(), 3u);
    struct Want {
        const char* name;
        int needed, owned, missing;
    };
    const Want wants[] = {{"Wheel_big", 2, 1, 1}, {"Block_x1", 3, 2, 1}, {"Turret_machine", 1, 1, 0}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(summary.lines[i].name, wants[i].name);
        EXPECT_EQ(summary.lines[i].needed, wants[i].needed) << wants[i].name;
        EXPECT_EQ(summary.lines[i].owned, wants[i].owned) << wants[i].name;
        EXPECT_EQ(summary.lines[i].missing, wants[i].missing) << wants[i].name;
    }
    // Prices come from the catalogue, so the sums below still hold when a price is changed there.
    const int bigWheel = (*BlockCatalog::Find("Wheel_big"))->priceBlock;
    const int frame = (*BlockCatalog::Find("Block_x1"))->priceBlock;
    EXPECT_EQ(summary.totalPrice, bigWheel + frame);
    EXPECT_EQ(TextOf("textPasteTotal"), "To pay: " + std::to_string(bigWheel + frame) + "$");
    // The cabin takes a place too: six entries and the cabin make 7.
    EXPECT_EQ(TextOf("textPasteCapacity"), "Blocks: 7/12");
    EXPECT_NE(
        TextOf("textPasteLines").find("Big wheel ×2 — owned 1, to buy 1 × " + std::to_string(bigWheel) + "$"),
        std::string::npos)
        << TextOf("textPasteLines");
    EXPECT_EQ(Now(), before);  // nothing happens before the player confirms

    ASSERT_TRUE(driver->Click("ButtonPasteBuild"));
    EXPECT_FALSE(Active("PanelPasteSummary"));
    // In the same frame: the file, the money, the stock and the purchase counter.
    const Store after = Now();
    // The old vehicle goes back to stock before the new one is taken out. For Block_x1 that is 1
    // in stock + 1 returned + 1 bought - 3 built = 0, and for Wheel_big 1 + 1 bought - 2 built =
    // 0.
    EXPECT_EQ(after.money, before.money - bigWheel - frame);
    EXPECT_EQ(after.counts.at("Wheel_big"), 0);
    EXPECT_EQ(after.counts.at("Block_x1"), 0);
    EXPECT_EQ(after.counts.at("Turret_machine"), 0);
    EXPECT_EQ(after.counts.at("Wheel_ordinary"), 4);  // the old vehicle's went back
    EXPECT_EQ(after.counts.at("Block_x2"), 2);
    // Counts the two blocks bought, one wheel and one frame, not the six that were built.
    EXPECT_EQ(after.counts.at("dailyTaskValue_0"), 2);
    // The file lists the blocks without the cabin; the count on the vehicle further down includes
    // it and is 7.
    EXPECT_EQ(File()->EntryCount(), 6u);
    world->RunSeconds(0.3f);
    EXPECT_EQ(vehicle().blocks().count(), 7u);
    EXPECT_EQ(TextOf("textNumberBlock"), "7/12");
    // A second press finds no summary: nothing is bought twice.
    build().BuildPasted();
    EXPECT_EQ(Now(), after);

    // One step: undone, everything is as before, money included.
    ASSERT_TRUE(driver->Click("ButtonUndo"));
    world->RunSeconds(0.3f);
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(vehicle().blocks().count(), 9u);
}

TEST_F(BlueprintTest, ALineBreakAroundTheStringIsNoPartOfIt) {
    Start(1000);
    // White space stands on both sides, with a Windows line end after the string, as text copied
    // from a message may have it.
    engine::Clipboard::SetText("\n  " + Blueprint({{"Block_x1", "Point_Top_19"}}) + "\r\n");
    ASSERT_TRUE(driver->Click("ButtonPasteVehicle"));
    ASSERT_TRUE(tools().pasteSummary());
    // The cabin and the one frame.
    EXPECT_EQ(tools().pasteSummary()->blocks, 2);
}

TEST_F(BlueprintTest, APasteThePlayerCannotPayOrHoldBuildsNothing) {
    Start(10);
    engine::Clipboard::SetText(
        Blueprint({{"Turret_sniper", "Point_Top_19"}, {"Turret_sniper", "Point_Top_17"}}));
    const Store before = Now();
    ASSERT_TRUE(driver->Click("ButtonPasteVehicle"));
    // The summary opens even when the money is short, and the refusal comes at this press. The
    // panel stays open afterwards, so the player has to cancel it.
    ASSERT_TRUE(driver->Click("ButtonPasteBuild"));
    EXPECT_EQ(tools().noticeKey(), "text_paste_no_money");
    EXPECT_TRUE(Active("PanelPasteSummary"));
    EXPECT_EQ(Now(), before);
    ASSERT_TRUE(driver->Click("ButtonPasteCancel"));
    EXPECT_FALSE(Active("PanelPasteSummary"));

    // More blocks than the capacity allows: shown in red, refused.
    std::vector<std::pair<std::string, std::string>> many;
    // Twelve different points, so no two blocks share a place; with the cabin they make 13 against
    // a capacity of 12.
    for (const char* point :
         {"Point_Right_0", "Point_Right_1", "Point_Right_2", "Point_Right_3", "Point_Left_4", "Point_Left_5",
          "Point_Left_6", "Point_Left_7", "Point_Top_16", "Point_Top_17", "Point_Top_18", "Point_Top_19"})
        many.emplace_back("Block_x1", point);
    // All twelve frames are in stock, so there is nothing to pay and capacity is the only reason
    // left to refuse.
    PlayerPrefsSafe::SetInt("Block_x1", 12);
    engine::Clipboard::SetText(Blueprint(many));
    // A new snapshot is needed because the stock was changed just above.
    const Store full = Now();
    ASSERT_TRUE(driver->Click("ButtonPasteVehicle"));
    EXPECT_EQ(TextOf("textPasteCapacity"), "Blocks: 13/12");
    EXPECT_EQ(Find("textPasteCapacity")->GetComponent<engine::ui::Text>()->color,
              (engine::Color{1, 0.4f, 0.3f, 1}));
    ASSERT_TRUE(driver->Click("ButtonPasteBuild"));
    EXPECT_EQ(tools().noticeKey(), "text_paste_over_capacity");
    EXPECT_EQ(Now(), full);
}

TEST_F(BlueprintTest, AHostileOrOversizedStringIsRefusedWithOneLogLine) {
    Start(1000);
    std::string many;
    // Each entry is valid by itself: a name, three numbers for the position and four for the
    // rotation with w last, decimal commas, and a bar at the end. Only their number, one above
    // 500, is wrong.
    for (int i = 0; i < 501; ++i) many += "Block_x1:0,00:0,00:0,00:0,00:0,00:0,00:1,00|";
    const std::pair<const char*, std::string> cases[] = {
        {"oversized", std::string(VehicleString::kMaxTextBytes + 1, 'A')},
        {"a path for a name", "../../etc/passwd:0,00:0,00:0,00:0,00:0,00:0,00:1,00|"},
        {"unknown block", "Block_x9:0,00:0,00:0,00:0,00:0,00:0,00:1,00|"},
        {"a second cabin", "Cabina:0,00:0,00:3,00:0,00:0,00:0,00:1,00|"},
        {"a point for a comma", "Block_x1:0.50:0,00:0,00:0,00:0,00:0,00:1,00|"},
        {"too few fields", "Block_x1:0,50:0,00|"},
        {"too many blocks", many},
        {"far away", "Block_x1:99999,00:0,00:0,00:0,00:0,00:0,00:1,00|"},
        {"no rotation", "Block_x1:0,00:0,00:0,00:0,00:0,00:0,00:0,00|"},
        {"not a number", "Block_x1:nan:0,00:0,00:0,00:0,00:0,00:1,00|"},
        {"plain text", "hello"},
        {"nothing copied", ""},
        {"only white space", " \n\t"},
    };
    // Taken once for all cases, since the garage is not restarted between them; no refused string
    // may leave anything behind for the next.
    const Store before = Now();
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        engine::Clipboard::SetText(text);
        // A new capture for each case, so the one line allowed belongs to this press alone.
        engine::LogCapture log;
        ASSERT_TRUE(driver->Click("ButtonPasteVehicle"));
        EXPECT_EQ(log.lines().size(), 1u) << (log.lines().empty() ? "" : log.lines().front());
        EXPECT_FALSE(tools().pasteSummary());
        EXPECT_FALSE(Active("PanelPasteSummary"));
        EXPECT_EQ(TextOf("textGarageNotice"), LocalizationText::GetText("text_paste_invalid"));
        EXPECT_EQ(Now(), before);
    }
}

TEST_F(BlueprintTest, APasteTheGarageWouldNotLetStandIsRefusedWithItsReasonBeforeAnyMoneyMoves) {
    Start(5000);
    SaveArrVehicle loose = CabinOnly();
    AppendOn(loose, "Block_x1", "Point_Rear_12");
    // The position and rotation are valid, so the string itself can be read. What refuses it is
    // the missing joint, with a notice other than the one for unreadable strings.
    loose.Append("Block_x1", {0, 0, -6}, engine::math::Identity());  // near, but joined to nothing
    loose.totalBlock = static_cast<int32_t>(loose.EntryCount()) + 1;
    // Five turrets on the same point stand in each other, while each one alone would fit there.
    const std::pair<std::string, std::string> cases[] = {
        {Blueprint({{"Turret_machine", "Point_Top_19"},
                    {"Turret_machine", "Point_Top_19"},
                    {"Turret_machine", "Point_Top_19"},
                    {"Turret_machine", "Point_Top_19"},
                    {"Turret_machine", "Point_Top_19"}}),
         "text_paste_collision"},
        {VehicleString::Write(loose), "text_paste_not_connected"},
    };
    const Store before = Now();
    for (const auto& [text, key] : cases) {
        SCOPED_TRACE(key);
        engine::Clipboard::SetText(text);
        ASSERT_TRUE(driver->Click("ButtonPasteVehicle"));
        // The refusal already comes at the paste. Without a summary there is nothing for the build
        // button to act on, so no money can be spent.
        EXPECT_FALSE(tools().pasteSummary());
        EXPECT_FALSE(Active("PanelPasteSummary"));
        EXPECT_EQ(TextOf("textGarageNotice"), LocalizationText::GetText(key));
        EXPECT_EQ(Now(), before);
    }
}
