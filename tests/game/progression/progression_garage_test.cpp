// The progression panels in the real garage, pressed as a player presses them: garage slots
// and capacity, loot boxes, daily tasks and the daily gift row, with the clock set by hand.
#include <set>
#include <string>

#include "game/garage/garage_fixture.h"
#include "game/garage/garage_slots.h"
#include "game/progression/daily_rewards.h"
#include "game/progression/daily_task.h"
#include "game/progression/loot_box.h"
#include "game/progression/reward_every_day.h"

using namespace game;

namespace {

// Keeps the saved prefs and the running garage apart: tests write prefs to set up a state, then
// start or restart the garage and press its buttons. The prefs outlive the world, which is what
// lets NewDay act as a restart of the game.
class ProgressionTest : public GarageFixture {
protected:
    // The name, vehicle and money are saved before the garage starts, so it comes up with them
    // already in place.
    void Start(int money) {
        Named();
        WriteVehicle(MenuUI::StarterVehicle());
        PlayerPrefsSafe::SetInt("plmSelf", money);
        StartGarage();
    }
    int Money() { return PlayerPrefsSafe::GetInt("plmSelf"); }
    // Looked up on each call and never kept, because NewDay destroys the world along with its
    // components. It needs a started garage, as the pointer is dereferenced unchecked.
    LootBox& loot() { return *LootBox::Current(); }
    // Opens a box from the menu button and waits for the strip to stop.
    void OpenBoxAndWait() {
        ASSERT_TRUE(driver->Click("ButtonLootBox"));
        ASSERT_TRUE(driver->Click("Canvas/PanelLootBox/ButtonOpenBox"));
        // Runs at most 40 steps of half a second, 20 seconds of game time, so a strip that never
        // stops fails the assertion below instead of hanging the test.
        for (int i = 0; i < 40 && loot().phase() != LootBox::Phase::Stopped; ++i) world->RunSeconds(0.5f);
        ASSERT_EQ(loot().phase(), LootBox::Phase::Stopped);
    }
    // The player has the garage open on a new day.
    // The game started again on another day.
    void NewDay(engine::DateTime day) {
        // The driver goes before the world it clicks in. The clock is set before the garage
        // starts, since the gift row and the tasks are decided from the date at the start. If no
        // garage is running yet, both resets do nothing.
        driver.reset();
        world.reset();
        RateUs::BeginSession();
        engine::Clock::SetFixed(day);
        StartGarage();
    }
};

}  // namespace

// Slot 0 belongs to the player from the start and slot 1 costs 2000, so 2500 leaves 500. Buying
// and choosing are separate presses: the first sets garagePlaceBuy_1, and only the second moves
// changePlace.
TEST_F(ProgressionTest, SlotsWith2500MoneyBuyOneAndRefuseTheOther) {
    Start(2500);
    EXPECT_EQ(TextOf("Canvas/PanelGarage/ButtonPlace_0/text_place"),
              LocalizationText::GetText("text_vehicle_load"));
    EXPECT_EQ(TextOf("Canvas/PanelGarage/ButtonPlace_1/text_place"), "Buy for 2000$");
    ASSERT_TRUE(driver->Click("ButtonGarage"));
    ASSERT_TRUE(Active("PanelGarage"));
    ASSERT_TRUE(driver->Click("Canvas/PanelGarage/ButtonPlace_1"));
    EXPECT_EQ(Money(), 500);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("garagePlaceBuy_1"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("changePlace"), 0) << "buying does not switch";
    EXPECT_EQ(TextOf("Canvas/PanelGarage/ButtonPlace_1/text_place"),
              LocalizationText::GetText("text_vehicle_load"));
    // With 500 left, the press on slot 2 takes no money and sets no flag.
    ASSERT_TRUE(driver->Click("Canvas/PanelGarage/ButtonPlace_2"));
    EXPECT_EQ(Money(), 500);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("garagePlaceBuy_2"), 0);
    // The bought slot is chosen with a second press; its empty file gives a cabin alone.
    ASSERT_TRUE(driver->Click("Canvas/PanelGarage/ButtonPlace_1"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("changePlace"), 1);
    // The vehicle is given a second of game time to change before its blocks are counted.
    world->RunSeconds(1.0f);
    EXPECT_EQ(vehicle().blocks().count(), 1u);
    // The current, bought slot: nothing, not even the click.
    const int clicks = engine::AudioPlayLog::Count("click");
    ASSERT_TRUE(driver->Click("Canvas/PanelGarage/ButtonPlace_1"));
    EXPECT_EQ(engine::AudioPlayLog::Count("click"), clicks);
    ASSERT_TRUE(driver->Click("Canvas/PanelGarage/ButtonPlace_0"));
    world->RunSeconds(1.0f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("changePlace"), 0);
    // The starter vehicle has nine blocks with its cabin. Finding them again shows that the visit
    // to the empty slot did not overwrite slot 0's file.
    EXPECT_EQ(vehicle().blocks().count(), 9u);
}

// The price is (capacity - 9) x 100: 10 gives 100, 12 gives 300, 20 gives 1100. A capacity of 0
// would give -900 and is held at 100. At 501 the price is still shown, 49200, but the sale is
// refused although the money would cover it.
TEST_F(ProgressionTest, CapacityPricesRiseByAHundredAndStopAtTheFileLimit) {
    struct Case {
        int capacity;
        const char* shown;
        bool sold;
    } cases[] = {{10, "100$", true},
                 {12, "300$", true},
                 {20, "1100$", true},
                 {0, "100$", true},
                 {501, "49200$", false}};
    for (const Case& c : cases) {
        PlayerPrefsSafe::SetInt("spaceBlockSelf", c.capacity);
        PlayerPrefsSafe::SetInt("plmSelf", 100000);
        PlayerPrefsSafe::SetInt("dailyTaskValue_8", 0);
        // The garage is started in the first case only. Later cases change the prefs under the
        // running garage.
        if (!world) {
            Named();
            WriteVehicle(MenuUI::StarterVehicle());
            PlayerPrefsSafe::SetInt("spaceBlockSelf", c.capacity);
            StartGarage();
        }
        // The money was written straight into the prefs, so the menu is made to read it again
        // before anything is bought.
        menu().GetMoney();
        ASSERT_TRUE(driver->Click("ButtonAddSpace"));
        EXPECT_EQ(TextOf("textPriceAddSpace"), c.shown) << c.capacity;
        const int before = Money();
        const int errors = engine::AudioPlayLog::Count("error");
        ASSERT_TRUE(driver->Click("ButtonBuySpace"));
        // Only the refusal at the limit plays "error"; a lack of money has its own sound, checked
        // after the loop.
        EXPECT_EQ(engine::AudioPlayLog::Count("error"), errors + (c.sold ? 0 : 1)) << c.capacity;
        if (c.sold) {
            EXPECT_EQ(PlayerPrefsSafe::GetInt("spaceBlockSelf"), c.capacity + 1) << c.capacity;
            // std::stoi stops at the "$", so the price shown is also the price that must be paid.
            EXPECT_EQ(Money(), before - std::stoi(c.shown)) << c.capacity;
            // dailyTaskValue_8 counts capacity bought for the daily tasks. It is set to 0 for each
            // case, so a sale must leave exactly 1 and a refusal 0.
            EXPECT_EQ(PlayerPrefsSafe::GetInt("dailyTaskValue_8"), 1);
            EXPECT_EQ(TextOf("textPriceAddSpace"),
                      std::to_string(GarageSlots::CapacityPrice(c.capacity + 1)) + "$");
        } else {
            EXPECT_EQ(PlayerPrefsSafe::GetInt("spaceBlockSelf"), c.capacity);
            EXPECT_EQ(Money(), before);
            EXPECT_EQ(PlayerPrefsSafe::GetInt("dailyTaskValue_8"), 0);
        }
        ASSERT_TRUE(driver->Click("ButtonCloseAddSpace"));  // the card is modal
    }
    // Short of money: nothing bought.
    PlayerPrefsSafe::SetInt("spaceBlockSelf", 12);
    // One short of the 300 that capacity 12 costs.
    PlayerPrefsSafe::SetInt("plmSelf", 299);
    menu().GetMoney();
    ASSERT_TRUE(driver->Click("ButtonAddSpace"));
    const int noMoney = engine::AudioPlayLog::Count("no_money");
    ASSERT_TRUE(driver->Click("ButtonBuySpace"));
    EXPECT_EQ(engine::AudioPlayLog::Count("no_money"), noMoney + 1);
    EXPECT_EQ(PlayerPrefsSafe::GetInt("spaceBlockSelf"), 12);
    EXPECT_EQ(Money(), 299);
    // Capacity won while the panel stood open is sold at the price of the capacity now.
    PlayerPrefsSafe::SetInt("plmSelf", 1000);
    menu().GetMoney();
    // The panel is still open from the refused purchase and was drawn for capacity 12. The press
    // must work out the price anew: (15 - 9) x 100 = 600, leaving 400 of 1000, and the next price
    // shown is 700.
    PlayerPrefsSafe::SetInt("spaceBlockSelf", 15);
    ASSERT_TRUE(driver->Click("ButtonBuySpace"));
    EXPECT_EQ(PlayerPrefsSafe::GetInt("spaceBlockSelf"), 16);
    EXPECT_EQ(Money(), 400);
    EXPECT_EQ(TextOf("textPriceAddSpace"), "700$");
}

// "lb" holds the number of boxes. Opening a box lowers only the number shown; the saved one drops
// when the prize is taken, so leaving in between loses nothing.
TEST_F(ProgressionTest, TheLastBoxClosesThePanelAndDoublePressesCreditOnce) {
    PlayerPrefsSafe::SetInt("lb", 1);
    Start(0);
    ASSERT_TRUE(Active("ButtonLootBox"));
    EXPECT_EQ(TextOf("TextButtonLootBox"), "1");
    OpenBoxAndWait();
    EXPECT_EQ(PlayerPrefsSafe::GetInt("lb"), 1) << "the box is spent when its prize is taken";
    EXPECT_EQ(TextOf("TextNumLootBox"), "0");
    ASSERT_TRUE(Active("Canvas/PanelLootBox/ButtonGetLoot"));
    EXPECT_EQ(std::count_if(Firecasts::events().begin(), Firecasts::events().end(),
                            [](const Firecasts::Event& e) { return e.name == "loot_box"; }),
              1)
        << "opening a box is one analytics event";
    // The prize is the entry the strip stops on, and changeId must agree with it, or the player
    // would be paid something other than what is marked.
    const int stop = loot().stopIndex();
    EXPECT_GE(stop, 5);
    EXPECT_EQ(loot().changeId(), stop);
    const LootBox::LootData prize = loot().listLootData()[static_cast<size_t>(stop)];
    // Read before the press, because the prize is random and the check can only be made against
    // the earlier value.
    const int before = PlayerPrefsSafe::GetInt(prize.nameSave);
    engine::LogCapture log;
    ASSERT_TRUE(driver->Click("Canvas/PanelLootBox/ButtonGetLoot"));
    loot().GetLoot();  // a second press, straight to the handler
    // The result is ignored, as the first take may already have closed the panel and left no
    // button to press.
    driver->Click("Canvas/PanelLootBox/ButtonGetLoot");
    // A prize of boxes is credited to the same key the opened box is taken from. With one box and
    // a prize of 2, the count ends at 1 + 2 - 1 = 2.
    const int spent = prize.nameSave == "lb" ? -1 : 0;
    EXPECT_EQ(PlayerPrefsSafe::GetInt(prize.nameSave), before + prize.value + spent) << prize.nameSave;
    // The log line carries the new total and not the size of the prize. Finding it exactly once
    // after three presses shows that only one was credited.
    if (prize.nameSave != "plmSelf") {
        const std::string line =
            "nameLoot: " + prize.nameSave + ", value: " + std::to_string(before + prize.value + spent);
        EXPECT_EQ(log.Count(line), 1u) << line;
    }
    if (prize.nameSave != "lb") {
        EXPECT_EQ(PlayerPrefsSafe::GetInt("lb"), 0);
    }
    // Even a prize of extra boxes closes the panel: the count read before crediting decides.
    EXPECT_FALSE(Active("PanelLootBox"));
    EXPECT_FALSE(Active("ButtonLootBox"));
}

TEST_F(ProgressionTest, AfterATakeTheNextBoxWaitsForItsOwnStrip) {
    PlayerPrefsSafe::SetInt("lb", 3);
    Start(0);
    OpenBoxAndWait();
    driver->Click("Canvas/PanelLootBox/ButtonGetLoot");
    ASSERT_TRUE(Active("PanelLootBox"));
    EXPECT_TRUE(Active("Canvas/PanelLootBox/ButtonOpenBox"));
    EXPECT_FALSE(Active("Canvas/PanelLootBox/ButtonGetLoot"));
    // Read after the take, since the prize may have been boxes or money and no fixed number would
    // hold.
    const int boxes = PlayerPrefsSafe::GetInt("lb");
    const int money = Money();
    loot().GetLoot();  // the panel reopened: a press now credits nothing
    EXPECT_EQ(PlayerPrefsSafe::GetInt("lb"), boxes);
    EXPECT_EQ(Money(), money);
    // A scene left while the strip scrolls keeps the box.
    ASSERT_TRUE(driver->Click("Canvas/PanelLootBox/ButtonOpenBox"));
    world->RunSeconds(2.5f);
    // The clock is set to its present time, so this is a plain restart in the middle of the strip
    // and not a new day.
    NewDay(engine::Clock::UtcNow());
    EXPECT_EQ(PlayerPrefsSafe::GetInt("lb"), boxes);
}

// Tasks are drawn again once twelve hours have passed since curDate, the time of the last draw.
// curTask_N holds the kind in slot N and statusTask_N its state: 1 when given, 2 when paid.
TEST_F(ProgressionTest, TasksStayAt11h59AndAreDrawnAnewAt12h00) {
    Start(0);
    engine::PlayerPrefs::SetInt("setTask", 0);
    // Each of the ten kinds gets progress, so whichever three are drawn, their return to 0 can be
    // seen.
    for (int kind = 0; kind < 10; ++kind)
        PlayerPrefsSafe::SetInt("dailyTaskValue_" + std::to_string(kind), 5);
    NewDay({2024, 3, 15, 8, 0, 0});
    ASSERT_TRUE(Active("PanelDailyTasks")) << "the first start shows the tasks";
    std::set<int> kinds;
    for (int slot = 0; slot < 3; ++slot) {
        const int kind = PlayerPrefsSafe::GetInt("curTask_" + std::to_string(slot));
        kinds.insert(kind);
        EXPECT_EQ(PlayerPrefsSafe::GetInt("statusTask_" + std::to_string(slot)), 1);
        EXPECT_EQ(PlayerPrefsSafe::GetInt("dailyTaskValue_" + std::to_string(kind)), 0)
            << "a kind given counts anew";
    }
    // The set drops duplicates, so three entries mean that no kind was drawn twice.
    EXPECT_EQ(kinds.size(), 3u);
    const std::string drawn = engine::PlayerPrefs::GetString("curDate");
    EXPECT_EQ(drawn, "2024-03-15 08:00:00Z");
    // Serves as a marker: a draw sets boxTask to 0, so a 2 that survives means no draw took place.
    PlayerPrefsSafe::SetInt("boxTask", 2);
    auto* daily = menu().GetComponent<DailyRewards>();
    engine::Clock::AdvanceFixed(11 * 3600 + 59 * 60);
    daily->OpenDailyTasks();
    EXPECT_EQ(engine::PlayerPrefs::GetString("curDate"), drawn);
    EXPECT_EQ(PlayerPrefsSafe::GetInt("boxTask"), 2);
    // 08:00 plus 11:59 is 19:59, and this minute makes it 20:00. Exactly twelve hours is enough
    // for a draw, and curDate moves to that moment.
    engine::Clock::AdvanceFixed(60);
    daily->OpenDailyTasks();
    EXPECT_EQ(engine::PlayerPrefs::GetString("curDate"), "2024-03-15 20:00:00Z");
    EXPECT_EQ(PlayerPrefsSafe::GetInt("boxTask"), 0);
    // A garage started a period later opens the panel with the new draw filled in, after the
    // new day's gift row and this visit's rating question.
    NewDay({2024, 3, 16, 8, 0, 0});
    EXPECT_TRUE(Active("PanelRewardEveryDay"));
    EXPECT_FALSE(Active("PanelDailyTasks"));
    ASSERT_TRUE(driver->Click("ButtonCloseRewardEveryDay"));
    // Each closed panel lets the next one open, which takes a little game time: gift row, rating
    // question, tasks.
    world->RunSeconds(0.1f);
    ASSERT_TRUE(driver->Click("ButtonRateLater"));
    world->RunSeconds(0.1f);
    EXPECT_TRUE(Active("PanelDailyTasks"));
    EXPECT_EQ(engine::PlayerPrefs::GetString("curDate"), "2024-03-16 08:00:00Z");
    EXPECT_NE(TextOf("Canvas/PanelDailyTasks/TaskList/DailyTask_0/TextTaskInfo"), "");
}

TEST_F(ProgressionTest, ATaskPaysOnceAndTheBoxForThreeOnceEvenWithTheClockSetBack) {
    Start(0);
    for (int slot = 0; slot < 3; ++slot) {
        // The slots get kinds 0, 4 and 5 by hand, so the outcome does not depend on the draw.
        PlayerPrefsSafe::SetInt("curTask_" + std::to_string(slot), slot == 0 ? 0 : slot + 3);
        PlayerPrefsSafe::SetInt("statusTask_" + std::to_string(slot), 1);
    }
    // Seven bought against a goal of three: the progress shown is capped at 3/3.
    PlayerPrefsSafe::SetInt("dailyTaskValue_0", 7);  // Buy3Block
    menu().GetMoney();
    ASSERT_TRUE(driver->Click("ButtonDailyTasks"));
    EXPECT_EQ(TextOf("Canvas/PanelDailyTasks/TaskList/DailyTask_0/ProgressBar/TextStatusTask"), "3/3");
    ASSERT_TRUE(Active("Canvas/PanelDailyTasks/TaskList/DailyTask_0/ButtonGetRevard"));
    ASSERT_TRUE(driver->Click("Canvas/PanelDailyTasks/TaskList/DailyTask_0/ButtonGetRevard"));
    EXPECT_EQ(Money(), 100);
    EXPECT_EQ(PlayerPrefsSafe::GetInt("statusTask_0"), 2);
    // Calls the handler directly, so the guard against a second payment must be the saved status
    // and not a hidden button.
    Find("Canvas/PanelDailyTasks/TaskList/DailyTask_0")
        ->GetComponent<DailyTask>()
        ->GetReward();  // a second press
    EXPECT_EQ(Money(), 100);
    world->RunSeconds(1.0f);
    // A paid task shows the time left to the next draw in place of its progress. A second has gone
    // by, so it stands just under twelve hours; the seconds are not compared.
    EXPECT_EQ(TextOf("Canvas/PanelDailyTasks/TaskList/DailyTask_0/ProgressBar/TextStatusTask").substr(0, 5),
              "11:59");

    // The other two done as well: the box for three.
    for (int slot = 1; slot < 3; ++slot) PlayerPrefsSafe::SetInt("statusTask_" + std::to_string(slot), 2);
    // boxTask counts the paid tasks, and at 3 the extra box can be taken. It was written into the
    // prefs by hand, so the panel is opened again to show its button.
    PlayerPrefsSafe::SetInt("boxTask", 3);
    auto* daily = menu().GetComponent<DailyRewards>();
    daily->OpenDailyTasks();
    ASSERT_TRUE(Active("Canvas/PanelDailyTasks/ButtonGetRevard"));
    ASSERT_TRUE(driver->Click("Canvas/PanelDailyTasks/ButtonGetRevard"));
    EXPECT_EQ(PlayerPrefsSafe::GetInt("lb"), 1);
    EXPECT_EQ(TextOf("TextStatusReward"), "0/3");
    daily->GetReward();
    EXPECT_EQ(PlayerPrefsSafe::GetInt("lb"), 1);
    // A day back: nothing is drawn, nothing paid again.
    engine::Clock::AdvanceFixed(-86400);
    daily->OpenDailyTasks();
    daily->GetReward();
    EXPECT_EQ(PlayerPrefsSafe::GetInt("statusTask_0"), 2);
    EXPECT_EQ(PlayerPrefsSafe::GetInt("lb"), 1);
    EXPECT_EQ(Money(), 100);
}

// currentReceive is the index of the next gift, and currentData and currentMM hold the day and
// month of the last one. The next day goes on with the row, a missed day starts it over, and the
// same or an earlier day offers nothing.
TEST_F(ProgressionTest, GiftRowOverTheTenthToTheFourteenthAndAClockSetBack) {
    Named();
    WriteVehicle(MenuUI::StarterVehicle());
    engine::PlayerPrefs::DeleteKey("giftDay");
    engine::PlayerPrefs::SetInt("currentData", 9);  // as the first start on the 10th leaves it
    engine::PlayerPrefs::SetInt("currentMM", 3);
    struct Day {
        int day;
        int offered;  // the gift offered, or -1
        const char* key;
        int units;
    } days[] = {{10, 0, "plmSelf", 300}, {11, 1, "Block_x2", 2}, {12, 2, "lb", 1},      {12, -1, "", 0},
                {14, 0, "plmSelf", 300}, {13, -1, "", 0},        {15, 1, "Block_x2", 2}};
    // The 14th starts over at gift 0 because the 13th was missed. Going back to the 13th pays
    // nothing and leaves currentReceive at 1, so the 15th, the day after the 14th, goes on with
    // gift 1.
    for (const Day& d : days) {
        NewDay({2024, 3, d.day, 10, 0, 0});
        const int before = d.offered >= 0 ? PlayerPrefsSafe::GetInt(d.key) : 0;
        EXPECT_EQ(Active("PanelRewardEveryDay"), d.offered >= 0) << "the " << d.day;
        // Every gift button is pressed; only today's pays, once.
        for (int i = 0; i < 7; ++i) menu().GetComponent<RewardEveryDay>()->ReceiveGift(i);
        if (d.offered < 0) {
            // Nothing was paid, so the index keeps the value of the last paid day: 3 after the
            // 12th, 1 after the 14th.
            EXPECT_EQ(PlayerPrefsSafe::GetInt("currentReceive"), d.day == 13 ? 1 : 3) << "the " << d.day;
            continue;
        }
        EXPECT_EQ(PlayerPrefsSafe::GetInt(d.key), before + d.units) << "the " << d.day;
        EXPECT_EQ(PlayerPrefsSafe::GetInt("currentReceive"), d.offered + 1) << "the " << d.day;
        EXPECT_EQ(engine::PlayerPrefs::GetInt("currentData"), d.day);
        EXPECT_FALSE(Active("PanelRewardEveryDay"));
    }
    // The first of the next month goes on with the row, without a restart.
    NewDay({2024, 4, 1, 10, 0, 0});
    EXPECT_TRUE(Active("PanelRewardEveryDay"));
    const int boxes = PlayerPrefsSafe::GetInt("lb");
    ASSERT_TRUE(driver->Click("Canvas/PanelRewardEveryDay/Gift_2/ButtonReceive"));
    EXPECT_EQ(PlayerPrefsSafe::GetInt("lb"), boxes + 1);
    EXPECT_EQ(PlayerPrefsSafe::GetInt("currentReceive"), 3);
}
