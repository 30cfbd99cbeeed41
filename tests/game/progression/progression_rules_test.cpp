// The rules under the progression panels: the loot strip and where it stops, the daily-task
// period on the UTC clock and the gift row's days.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/clock.h"
#include "game/core/block_catalog.h"
#include "game/progression/daily_task_rules.h"
#include "game/progression/gift_row.h"
#include "game/progression/loot_strip.h"
#include "game/progression/reward_every_day.h"
#include "support/game_test_environment.h"

using namespace game;

namespace {

// Checks the progression rules by calling them directly, with no world or scene loaded. The tests
// of random draws seed the shared generator before each draw and loop over many seeds, so they
// assert what must hold for any outcome and a failing seed can be repeated. The strip tests feed
// made-up block names into the builder, and one passes the resulting length on to the stop rule.
// The clock, gift and caption tests use fixed inputs and compare exact answers.
std::vector<std::string> Blocks(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back("Block_" + std::to_string(i));
    return out;
}

}  // namespace

TEST(LootStripTest, EveryBlockOnceWithMoneyCapacityAndBoxesAfterBlocks) {
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        engine::Random::InitState(seed);
        const std::vector<LootItem> strip = loot_strip::Build(Blocks(18));
        std::multiset<int> blocks;
        int money = 0;
        for (size_t i = 0; i < strip.size(); ++i) {
            const LootItem& item = strip[i];
            switch (item.kind) {
                case LootKind::Block:
                    blocks.insert(item.blockIndex);
                    EXPECT_EQ(item.value, 1);
                    // Index and saved name must point at the same entry of the list passed in:
                    // index 7 has to carry Block_7.
                    EXPECT_EQ(item.nameSave, "Block_" + std::to_string(item.blockIndex));
                    break;
                case LootKind::Money:
                    ++money;
                    EXPECT_EQ(item.nameSave, "plmSelf");
                    EXPECT_TRUE(item.value == 250 || item.value == 500 || item.value == 750 ||
                                item.value == 1000)
                        << item.value;
                    break;
                case LootKind::Capacity:
                    EXPECT_EQ(item.nameSave, "spaceBlockSelf");
                    EXPECT_EQ(item.value, 1);
                    break;
                case LootKind::Box:
                    EXPECT_EQ(item.nameSave, "lb");
                    EXPECT_TRUE(item.value == 1 || item.value == 2);
                    break;
            }
            // Only blocks stand first and second: extras follow a block at order position 1 or later.
            if (i < 2) {
                EXPECT_EQ(item.kind, LootKind::Block) << "seed " << seed;
            }
        }
        // The multiset keeps repeats and the set drops them, so 18 in both means no block is
        // missing or doubled. Seventeen different blocks with one of them twice would pass here
        // and give 17 on the next check.
        EXPECT_EQ(blocks.size(), 18u);
        EXPECT_EQ(std::set<int>(blocks.begin(), blocks.end()).size(), 18u) << "a block twice, seed " << seed;
        EXPECT_GE(money, 1);
        // Eleven is the shortest strip with room for both edges: 11 - 5 = 6, which leaves index 5
        // as the single possible stop.
        ASSERT_GE(strip.size(), 11u);
        // The EXPECT checks let the loop run on, so it is left at the first bad seed instead of
        // repeating the failure for the rest.
        if (HasFailure()) return;
    }
}

// The stop is uniform over the sixth to the sixth-from-last item: the third is never won, the
// sixth (index 5) is, and so is the sixth from last.
TEST(LootStripTest, IndexTwoIsNeverWonAndIndexFiveIs) {
    std::map<int, int> wins;
    for (uint32_t seed = 1; seed <= 3000; ++seed) {
        engine::Random::InitState(seed);
        const int count = static_cast<int>(loot_strip::Build(Blocks(18)).size());
        const int stop = loot_strip::StopIndex(count);
        ASSERT_GE(stop, 5);
        // The upper bound is exclusive. A strip of 19 items may stop at 5 to 13, which leaves five
        // items, 14 to 18, after the last possible stop.
        ASSERT_LT(stop, count - 5);
        ++wins[stop];
    }
    // count() looks without inserting, while wins[5] below adds a zero if that stop did not occur,
    // and the zero then fails the check.
    EXPECT_EQ(wins.count(2), 0u);
    EXPECT_GT(wins[5], 0);
    // A strip too short for both edges still stops on one of its items.
    for (int count : {0, 1, 4, 10}) {
        // These lengths leave no index between the edges: with 10 items the range would start at 5
        // and end before 5. For 0 items the bound becomes 1, so the answer has to be 0.
        const int stop = loot_strip::StopIndex(count);
        EXPECT_GE(stop, 0);
        EXPECT_LT(stop, std::max(count, 1));
    }
}

TEST(LootStripTest, ScrollPositionsSpanZeroToOne) {
    // Five items have four gaps, so item i sits at i / 4. Quarters are exact in a float, which is
    // why plain equality works here.
    const std::vector<float> at = loot_strip::ScrollPositions(5);
    EXPECT_EQ(at, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
    EXPECT_TRUE(loot_strip::ScrollPositions(0).empty());
}

// Draws over many seeds: three different kinds each time, and which kinds ever come up.
std::set<int> DrawnKinds() {
    std::set<int> seen;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        engine::Random::InitState(seed);
        const auto kinds = daily_task_rules::Draw();
        EXPECT_EQ(std::set<int>(kinds.begin(), kinds.end()).size(), 3u);
        for (int k : kinds) EXPECT_TRUE(k >= 0 && k < 10);
        seen.insert(kinds.begin(), kinds.end());
    }
    return seen;
}

TEST(DailyTaskRulesTest, DrawsThreeDifferentKindsOfTheModesOnOffer) {
    // No battle scene registered: the three mode-bound tasks could never be done.
    std::set<int> seen = DrawnKinds();
    EXPECT_EQ(seen, (std::set<int>{0, 1, 3, 4, 5, 8, 9}));
    // Once a build offers a mode, its task is drawn too.
    engine::SceneManager::RegisterScene("mirror", 3, [](engine::Scene&) {});
    seen = DrawnKinds();
    EXPECT_EQ(seen.count(7), 1u);
    EXPECT_EQ(seen.count(2) + seen.count(6), 0u);
    engine::SceneManager::RegisterScene("pvp", 5, [](engine::Scene&) {});
    engine::SceneManager::RegisterScene("netScene", 4, [](engine::Scene&) {});
    EXPECT_EQ(DrawnKinds().size(), 10u);
}

TEST(DailyTaskRulesTest, ElapsedOnTheUtcClockAndTheCountdown) {
    // The same moment in two forms: seconds for the current time, text for the stored draw time.
    const int64_t drawn = engine::Clock::ToUnixSeconds({2024, 3, 15, 8, 0, 0});
    const std::string text = "2024-03-15 08:00:00Z";
    struct Case {
        int64_t after;
        // 11:59 is 43140 seconds and must fall short of the period, while 12:00 is 43200 and must
        // complete it. A clock set back a day gives -86400, passed on unclamped, and that stays
        // below the period too.
        bool period;
    } cases[] = {{11 * 3600 + 59 * 60, false}, {12 * 3600, true}, {-86400, false}, {0, false}};
    for (const Case& c : cases) {
        const int64_t elapsed = daily_task_rules::ElapsedSeconds(text, drawn + c.after);
        EXPECT_EQ(elapsed, c.after);
        EXPECT_EQ(elapsed >= daily_task_rules::kPeriodSeconds, c.period) << c.after;
    }
    EXPECT_EQ(daily_task_rules::ElapsedSeconds("", drawn), 0);
    // Text that is not a date counts as no time elapsed, so it cannot complete a period by itself.
    EXPECT_EQ(daily_task_rules::ElapsedSeconds("yesterday", drawn), 0);
    EXPECT_EQ(daily_task_rules::Countdown(43200), "12:00:00");
    // The fraction is dropped, not rounded: 3599.5 would otherwise read 1:00:00. Hours carry no
    // leading zero, and a negative rest is shown as zero.
    EXPECT_EQ(daily_task_rules::Countdown(3599.5), "0:59:59");
    EXPECT_EQ(daily_task_rules::Countdown(-5), "0:00:00");
}

// The row over days of a month: stored day, month and count, today, and what is offered.
TEST(GiftRowTest, OffersTheNextGiftOnTheNextDayAndRestartsAfterASkippedDay) {
    using gift_row::Check;
    // Each row pairs a stored state with a date. From the 12th to the 14th is two days, so the
    // gift is offered with a restart; from 31 March to 1 April is one day and the row continues.
    // The fourth state field is a day number, filled in where the clock goes back or the year
    // turns.
    struct Case {
        const char* what;
        gift_row::State state;
        engine::DateTime today;
        bool offer, restart, finished;
    } cases[] = {
        {"first start on the 10th", {9, 3, 0, {}}, {2024, 3, 10}, true, false, false},
        {"gift 0 on the 10th, the 11th", {10, 3, 1, {}}, {2024, 3, 11}, true, false, false},
        {"the 12th", {11, 3, 2, {}}, {2024, 3, 12}, true, false, false},
        {"the same day again", {12, 3, 3, {}}, {2024, 3, 12}, false, false, false},
        {"the 14th after the 12th: restart", {12, 3, 3, {}}, {2024, 3, 14}, true, true, false},
        {"first of next month: no restart", {31, 3, 4, {}}, {2024, 4, 1}, true, false, false},
        {"first start on the 1st (day 0)", {0, 4, 0, {}}, {2024, 4, 1}, true, false, false},
        {"all seven taken", {12, 3, 7, {}}, {2024, 3, 13}, false, false, true},
        // A clock set back offers nothing.
        {"the day before the last gift",
         {12, 3, 3, gift_row::DayNumber({2024, 3, 12})},
         {2024, 3, 11},
         false,
         false,
         false},
        {"a month back", {12, 3, 3, gift_row::DayNumber({2024, 3, 12})}, {2024, 2, 12}, false, false, false},
        {"new year's day after the 31st",
         {31, 12, 2, gift_row::DayNumber({2024, 12, 31})},
         {2025, 1, 1},
         true,
         false,
         false},
    };
    for (const Case& c : cases) {
        const gift_row::Decision d = Check(c.state, c.today);
        EXPECT_EQ(d.offer, c.offer) << c.what;
        EXPECT_EQ(d.restart, c.restart) << c.what;
        EXPECT_EQ(d.finished, c.finished) << c.what;
    }
}

TEST(GiftRowTest, DayCaptionsCountFromOne) {
    EXPECT_EQ(RewardEveryDay::DayCaption("Day {0}", 1), "Day 1");
    EXPECT_EQ(RewardEveryDay::DayCaption("{0}日目", 7), "7日目");
    // A pattern without the placeholder still shows the day: the number is appended after a space.
    EXPECT_EQ(RewardEveryDay::DayCaption("Day", 3), "Day 3");
}
