// The battle's result counter on the real battle HUD: what a battle pays, when the result
// routine finishes, what it books in the lifetime statistics and daily tasks, the derby
// level, the exit button's timing and the double reward.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "game/combat/battle_payout.h"
#include "game/combat/battle_record.h"
#include "game/combat/targets_helper.h"
#include "game/core/connection_point.h"
#include "game/core/player_prefs_safe.h"
#include "game/core/pref_keys.h"
#include "game/core/save_load_data.h"
#include "game/modes/battle_hud.h"
#include "game/modes/ui_element.h"
#include "game/scenes/player_vehicle_spawn.h"
#include "game/services/firecasts.h"
#include "game/vehicle/block_damage.h"
#include "game/vehicle/vehicle_controller.h"
#include "support/game_test_environment.h"
#include "support/hud_paths.h"
#include "support/test_drivers.h"

using namespace engine;
using namespace game;

namespace {

// Each row lists the counts and then the three shares and the total expected for them. In the
// first, 3 vehicles give 3 x 50 = 150, 900 damage gives 900 / 18 = 50 and 10 blocks give 40, 240
// in all. The damage share is a whole division, so 35 pays one dollar and 17 pays none.
TEST(BattlePayout, PaysFiftyPerVehicleAWholeDollarPer18DamageAndFourPerBlock) {
    struct Case {
        BattleCounts counts;
        int32_t destroyed, damage, shotDown, total;
    } cases[] = {
        {{3, 900, 10}, 150, 50, 40, 240},
        {{0, 35, 0}, 0, 1, 0, 1},
        {{0, 17, 0}, 0, 0, 0, 0},
        {{0, 36, 0}, 0, 2, 0, 2},
        {{INT32_MAX, INT32_MAX, INT32_MAX}, INT32_MAX, INT32_MAX / 18, INT32_MAX, INT32_MAX},
    };
    // The last row covers overflow: 50 and 4 times INT32_MAX do not fit in 32 bits, so both shares
    // stop at INT32_MAX, and so does their sum. Only the damage share, which is divided, stays
    // below it.
    for (const Case& c : cases) {
        const BattleMoney m = MoneyFor(c.counts);
        EXPECT_EQ(m.destroyed, c.destroyed);
        EXPECT_EQ(m.damage, c.damage);
        EXPECT_EQ(m.shotDown, c.shotDown);
        EXPECT_EQ(m.total(), c.total);
    }
}

// Take is given the running totals of the battle, not what was added since the last call. The book
// remembers what it has paid for and answers with the difference.
TEST(BattlePayout, EachPayoutTakesOnlyWhatIsNewAndDamageLosesNoDollarToRounding) {
    PayoutBook book;
    const Payout first = book.Take({1, 10, 1});
    EXPECT_EQ(first.fresh.destroyed, 1);
    EXPECT_EQ(first.money.total(), 50 + 0 + 4);
    // The damage share comes from the totals: 20 / 18 = 1, less the 10 / 18 = 0 already paid.
    // Working from the fresh 10 alone would give 0 each time and the dollar would be lost.
    const Payout second = book.Take({2, 20, 2});
    EXPECT_EQ(second.fresh.destroyed, 1);
    EXPECT_EQ(second.fresh.damage, 10);
    EXPECT_EQ(second.money.damage, 1) << "20 damage in all pays one dollar, though each 10 alone pays none";
    EXPECT_EQ(second.money.total(), 50 + 1 + 4);
    EXPECT_EQ(book.Take({2, 20, 2}).money.total(), 0) << "nothing new pays nothing";
}

// These tests report hits and kills straight to the HUD's TargetsHelper, let the world run for a
// set time and then read the outcome from the panels, the stored preferences and the battle
// record. Nothing is really fired.
class BattleResults : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        analytics = GameObject::Create("Firecasts")->AddComponent<Firecasts>();
        // The event list is reached through static calls and not through this object, so it is
        // emptied before the test adds its own.
        Firecasts::ClearEvents();
        hud = BuildBattleHud();
        targets = hud->GetComponent<TargetsHelper>();
        world.RunFrames(1);
    }

    // The player's root and `enemies` opponents, all registered. The HUD names the player's
    // vehicle, whose hits are the player's results.
    void Register(int enemies) {
        // The root bears the same name that PlayersHit gives as the attacker; with another name
        // the hits would not count as the player's.
        player = GameObject::Create(kPlayerVehicleName);
        auto* own = player->AddComponent<VehicleController>();
        own->SetEnabled(false);
        test_drivers::Player(*own);
        hud->SetPlayerVehicle(own);
        TargetsHelper::RegisterTarget(player);
        for (int i = 0; i < enemies; ++i) {
            GameObject* e = GameObject::Create("Enemy_" + std::to_string(i));
            TargetsHelper::RegisterTarget(e);
            // The parameter hides the member of the same name, so the list has to be reached
            // through this.
            this->enemies.push_back(e);
        }
    }

    // Only a description of the vehicle that was hit, with the name Register gives its roots. No
    // object has to exist for it, and some tests report hits on an enemy they never created.
    static HitVehicle Enemy(size_t i) {
        HitVehicle enemy;
        enemy.name = "Enemy_" + std::to_string(i);
        enemy.computer = true;
        return enemy;
    }
    static DamageData PlayersHit(int damage) { return {damage, kPlayerVehicleName, WeaponKind::Machine}; }
    // The player's vehicle hits enemy i; `shotDown`: the block breaks off.
    void Hit(size_t i, int damage, bool shotDown) {
        targets->OnHit(Enemy(i), PlayersHit(damage), {shotDown, false});
    }
    // Enemy i ends with the player's vehicle as its last attacker (its cabin counts as a block).
    void EndOf(size_t i) { targets->OnKill(Enemy(i), PlayersHit(0)); }

    // The player shoots one enemy to pieces: 300 damage over three blocks, then its cabin.
    void Kill(size_t i) {
        // Only the third hit breaks a block off. With the cabin counted by EndOf, one call adds
        // 300 damage, two blocks and one vehicle, which alone pays 50 + 300 / 18 + 2 x 4 = 74.
        for (int hit = 0; hit < 3; ++hit) Hit(i, 100, hit == 2);
        // The root is destroyed and a frame run before the kill is reported, so the report of the
        // last kill comes when no enemy is left. Register must have created enemy i.
        Destroy(enemies[i]);
        world.RunFrames(1);
        EndOf(i);
    }

    // Money and daily tasks are read through PlayerPrefsSafe; the game mode, the level and the
    // lifetime statistics are read through PlayerPrefs directly.
    static int Protected(const std::string& key) { return PlayerPrefsSafe::GetInt(key); }
    bool Shown(const char* path) const { return hud_paths::Shown(*hud, path); }
    std::string Text(const std::string& path) const { return hud_paths::Text(*hud, path); }
    GameObject* RewardButton() const { return hud_paths::Object(*hud, hud_paths::kDoubleRewardButton); }

    // Declared before the world, so it is set up first and, as members are destroyed in reverse
    // order, outlives the world and its objects.
    GameTestEnvironment env{"bb-results"};
    World world;
    Firecasts* analytics = nullptr;
    UIelement* hud = nullptr;
    TargetsHelper* targets = nullptr;
    GameObject* player = nullptr;
    std::vector<GameObject*> enemies;
};

TEST_F(BattleResults, LastKillOfADerbyPaysOnceRaisesTheLevelAndShowsTheExitAfterTenSeconds) {
    PlayerPrefs::SetInt(keys::typeGame, TargetsHelper::kModeDerby);
    PlayerPrefs::SetInt(keys::levelAI, 4);
    targets->SetEndGame(true);
    Register(3);
    // Three kills six seconds apart: the first two panels close, the last one finishes.
    Kill(0);
    // Six seconds is longer than the five after which a finished battle pays, so the hidden panel
    // and the zero money below show that the remaining enemies hold the result back, not that it
    // is still to come.
    world.RunSeconds(6);
    EXPECT_FALSE(Shown(hud_paths::kResultPanel)) << "enemies are left: no panel over the fight";
    EXPECT_EQ(Protected(keys::plmSelf), 0);
    Kill(1);
    // These add blocks but no damage: three kills give 3 x 2 = 6 blocks, and these four make the
    // 10 expected below, while the damage stays at 3 x 300 = 900.
    for (int i = 0; i < 4; ++i) Hit(1, 0, true);  // loose blocks shot off
    world.RunSeconds(6);
    Kill(2);
    EXPECT_FALSE(Shown(hud_paths::kResultPanel)) << "no panel over the fight, not even its last seconds";
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Destroyed(1)), 3) << "each kill is booked as it falls";

    // This wait and the next one enclose the five second mark after the last kill: nothing is
    // raised or paid at 4.9 s, and all of it is there at 5.1 s.
    world.RunSeconds(4.9f);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::levelAI), 4);
    EXPECT_FALSE(Shown(hud_paths::kMoneyPanel));
    world.RunSeconds(0.2f);
    EXPECT_TRUE(Shown(hud_paths::kResultPanel));
    EXPECT_EQ(Text(hud_paths::kVerdict), "Victory");
    EXPECT_EQ(Text(hud_paths::Count(0)), "3");
    EXPECT_EQ(Text(hud_paths::Count(1)), "900");
    EXPECT_EQ(Text(hud_paths::Count(2)), "10");
    EXPECT_EQ(PlayerPrefs::GetInt(keys::levelAI), 5);
    EXPECT_TRUE(Shown(hud_paths::kMoneyPanel));
    EXPECT_FALSE(Shown(hud_paths::kExitButton));
    // 3 x 50 + 900 / 18 + 10 x 4
    EXPECT_EQ(Protected(keys::plmSelf), 240);
    // The bonus on offer equals what was just paid, and the button's label names both together: 2
    // x 240 = 480.
    EXPECT_EQ(hud->pendingDoubleBonus(), 240);
    EXPECT_TRUE(RewardButton()->activeSelf());
    EXPECT_EQ(Text(hud_paths::kDoubleRewardLabel), "2x (480$)");

    // Three showings book the battle once: 3 kills, not 1 + 2 + 3.
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Destroyed(1)), 3);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Damage(1)), 900);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::ShotBlock(1)), 10);
    EXPECT_EQ(Protected(keys::DailyTaskValue(1)), 3);
    EXPECT_EQ(Protected(keys::DailyTaskValue(2)), 0);
    EXPECT_EQ(Protected(keys::DailyTaskValue(4)), 10);
    EXPECT_EQ(Protected(keys::DailyTaskValue(5)), 900);
    EXPECT_EQ(Protected(keys::DailyTaskValue(7)), 0) << "a derby win is no arena win";
    EXPECT_EQ(Protected(keys::DailyTaskValue(9)), 240);

    // Now 9.9 s after the last kill; the next 0.2 s cross the ten second mark, where the exit
    // button appears and the record is marked finished.
    world.RunSeconds(4.8f);
    EXPECT_FALSE(Shown(hud_paths::kExitButton));
    EXPECT_FALSE(BattleRecord::Current().finished) << "an autoplay run goes on until the routine ends";
    world.RunSeconds(0.2f);
    EXPECT_TRUE(Shown(hud_paths::kExitButton));
    const BattleRecord& record = BattleRecord::Current();
    EXPECT_TRUE(record.finished);
    EXPECT_FALSE(record.playerDestroyed);
    EXPECT_EQ(record.moneyPaid, 240);
    EXPECT_EQ(record.destroyed, 3);
    EXPECT_EQ(record.damage, 900);
    EXPECT_EQ(record.blocksShotDown, 10);
    // The money texts have counted up to what was earned.
    EXPECT_EQ(Text(hud_paths::Money(0)), "150$");
    EXPECT_EQ(Text(hud_paths::Money(1)), "50$");
    EXPECT_EQ(Text(hud_paths::Money(2)), "40$");
}

TEST_F(BattleResults, ThePlayerDestroyedFirstFinishesTheBattleWithoutARise) {
    PlayerPrefs::SetInt(keys::typeGame, TargetsHelper::kModeDerby);
    PlayerPrefs::SetInt(keys::levelAI, 4);
    targets->SetEndGame(true);
    Register(2);
    Kill(0);
    // One enemy is still standing here, so it is the player's fall that ends the battle. The kill
    // and the fall come together, yet the money is booked once: 50 + 16 + 8 = 74.
    TargetsHelper::PlayerDestroy();
    world.RunSeconds(5.1f);
    EXPECT_TRUE(targets->playerDestroyed());
    EXPECT_EQ(PlayerPrefs::GetInt(keys::levelAI), 4) << "the player fell before the enemies did";
    EXPECT_EQ(Protected(keys::plmSelf), 50 + 300 / 18 + 2 * 4) << "what was achieved is still paid, once";
    EXPECT_EQ(Text(hud_paths::kVerdict), "Defeat") << "a lost battle's panel says so";
    world.RunSeconds(5);
    EXPECT_TRUE(Shown(hud_paths::kExitButton));
    EXPECT_TRUE(BattleRecord::Current().finished && BattleRecord::Current().playerDestroyed);
}

// SetEndGame is not called here, so each kill shows its panel and pays by itself, and the roots
// that stay registered do not matter.
TEST_F(BattleResults, WithoutAnEndEveryKillPaysItsOwnShareOnly) {
    PlayerPrefs::SetInt(keys::typeGame, 0);
    Register(3);
    for (size_t i = 0; i < 3; ++i) {
        EndOf(i);  // 50 for the vehicle, 4 for its cabin
        // Long enough for the kill's whole routine, panel included, to be over before the next
        // kill is reported.
        world.RunSeconds(10.5f);
        EXPECT_EQ(Protected(keys::plmSelf), 54 * static_cast<int>(i + 1));
        EXPECT_EQ(PlayerPrefs::GetInt(keys::Destroyed(0)), static_cast<int>(i + 1));
        EXPECT_FALSE(Shown(hud_paths::kResultPanel)) << "no end: the panel goes after 10 s";
        EXPECT_FALSE(RewardButton()->activeSelf()) << "the double reward needs a battle with an end";
    }
    EXPECT_EQ(Protected(keys::plmSelf), 162) << "three kills pay 162, not 54 + 108 + 162";
    EXPECT_EQ(Protected(keys::DailyTaskValue(1)), 3);
    EXPECT_EQ(Protected(keys::DailyTaskValue(9)), 162);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::levelAI), 0);
}

TEST_F(BattleResults, AnOnlineKillCountsForTheOnlineTaskAndTwoEndsCloseTogetherPayOnce) {
    PlayerPrefs::SetInt(keys::typeGame, 3);
    // The mode number is also the index of the lifetime statistics, hence Destroyed(3) below.
    targets->SetNetGame(true);  // online: every kill ends a routine that pays
    Register(2);
    Kill(0);
    Kill(1);
    world.RunSeconds(5.2f);
    EXPECT_EQ(Protected(keys::DailyTaskValue(2)), 2);
    EXPECT_EQ(Protected(keys::DailyTaskValue(1)), 0);
    // The damage is divided as one sum: 600 / 18 = 33, where two separate shares of 300 / 18 = 16
    // would give 32. The total is 100 + 33 + 16 = 149.
    EXPECT_EQ(Protected(keys::plmSelf), 2 * 50 + 600 / 18 + 4 * 4);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Destroyed(3)), 2);
}

TEST_F(BattleResults, AnArenaWonAliveCountsOnceWithTheDistanceDriven) {
    // This test needs a real vehicle, since the distance driven and the strength come from its
    // controller. The starter vehicle and SaveLoadData are in place before the spawn.
    env.CopyStarterVehicle();
    GameObject::Create("SaveLoadData")->AddComponent<SaveLoadData>();
    VehicleController* own =
        SpawnPlayerVehicle({0, 1, 0}, math::Identity())->GetComponent<VehicleController>();
    world.RunSeconds(2.5f);  // assembled and registered
    ASSERT_EQ(hud->PlayerVehicle(), own);
    ASSERT_GT(static_cast<int>(own->stats().strength()), 0);
    Input::SetAxisOverride("Vertical", 1);
    world.RunSeconds(1.5f);
    // The override would otherwise go on steering the vehicle through the end of the battle.
    Input::ClearAxisOverride("Vertical");
    ASSERT_GT(own->driving().wholeDriveDistance(), 0);
    PlayerPrefs::SetInt(keys::typeGame, TargetsHelper::kModeMirror);
    targets->SetEndGame(true);
    GameObject* enemy = GameObject::Create("Enemy");
    TargetsHelper::RegisterTarget(enemy);
    // With its only enemy gone the battle can end as a win. The two kills reported next have other
    // names than this root: what is counted comes from the reports, not from the objects.
    Destroy(enemy);
    world.RunFrames(1);
    // Two end routines close together, as when the last two enemies fall at once.
    targets->OnKill(Enemy(0), PlayersHit(0));
    targets->OnKill(Enemy(1), PlayersHit(0));
    world.RunSeconds(5.2f);
    EXPECT_EQ(Protected(keys::DailyTaskValue(7)), 1) << "one battle won, counted once";
    EXPECT_EQ(Protected(keys::DailyTaskValue(6)), 0);
    EXPECT_EQ(Protected(keys::DailyTaskValue(3)), own->driving().wholeDriveDistance());
    // Both kills are paid, 2 x 54 = 108, although the win itself counts once.
    EXPECT_EQ(Protected(keys::plmSelf), 2 * (50 + 4));
}

// The player's real vehicle, assembled and registered, and one opponent root registered.
class BattleEnds : public BattleResults {
protected:
    void SetUp() override {
        BattleResults::SetUp();
        env.CopyStarterVehicle();
        GameObject::Create("SaveLoadData")->AddComponent<SaveLoadData>();
        own = SpawnPlayerVehicle({0, 1, 0}, math::Identity())->GetComponent<VehicleController>();
        world.RunSeconds(2.5f);
        // A fatal failure in SetUp keeps the test body from running, so the tests below can use
        // own without checking it.
        ASSERT_EQ(hud->PlayerVehicle(), own);
        PlayerPrefs::SetInt(keys::typeGame, TargetsHelper::kModeDerby);
        // A win raises this to 3, so a level still at 2 tells a draw from a win.
        PlayerPrefs::SetInt(keys::levelAI, 2);
        targets->SetEndGame(true);
        opponent = GameObject::Create("VehicleAI_0");
        TargetsHelper::RegisterTarget(opponent);
        world.RunFrames(1);
    }

    VehicleController* own = nullptr;
    GameObject* opponent = nullptr;
};

TEST_F(BattleEnds, TheLastOpponentGoneByAnyHandEndsTheBattleAsAWin) {
    Hit(0, 40, true);   // the player had hit it before it fell
    // No kill is reported, so the 50 for a vehicle is not paid. What remains is the hit: 40 / 18 =
    // 2 and 4 for the block, 6 in all.
    Destroy(opponent);  // its own shot, a fall: no kill of the player's
    world.RunSeconds(5.2f);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::levelAI), 3) << "one side is left: the player won";
    EXPECT_EQ(Protected(keys::plmSelf), 40 / 18 + 4);
    world.RunSeconds(5);
    EXPECT_TRUE(Shown(hud_paths::kExitButton));
    EXPECT_STREQ(BattleRecord::Current().Outcome(), "won");
}

TEST_F(BattleEnds, ABattleNobodyCanEndIsADrawThatPaysWhatWasEarned) {
    Hit(0, 90, true);
    // Stops three seconds short of the draw. The next run goes half a second past it and then ten
    // seconds more, for the result routine to reach the exit button.
    world.RunSeconds(TargetsHelper::kDrawAfterSeconds - 3);
    EXPECT_FALSE(targets->draw()) << "a minute without a hit has not passed";
    world.RunSeconds(3.5f + 10);
    EXPECT_TRUE(targets->draw());
    EXPECT_TRUE(Shown(hud_paths::kExitButton));
    EXPECT_EQ(Protected(keys::plmSelf), 90 / 18 + 4);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::levelAI), 2) << "a draw is no win";
    EXPECT_STREQ(BattleRecord::Current().Outcome(), "draw");
    EXPECT_EQ(Text(hud_paths::kVerdict), "Draw");
    EXPECT_EQ(BattleRecord::Current().moneyPaid, 9);
}

TEST_F(BattleEnds, AHitPutsTheDrawOffByAnotherMinute) {
    world.RunSeconds(40);
    ConnectionPoint* cabin = own->blocks().cabin();
    ASSERT_NE(cabin, nullptr);
    // Taking one point from the player's own cabin is enough to restart the wait: it need not be
    // an opponent that is hurt, nor a hit reported through OnHit.
    SetBlockHP(*cabin, cabin->GetBlockHP() - 1);
    // 80 s of battle have now passed, more than the minute, but only 40 s since the hit. The 35 s
    // that follow make it 75 s and bring the draw.
    world.RunSeconds(40);
    EXPECT_FALSE(targets->draw());
    EXPECT_FALSE(BattleRecord::Current().finished);
    world.RunSeconds(35);
    EXPECT_TRUE(targets->draw());
}

// A fight that keeps hurting somebody now and then (an opponent tumbling under fire and
// righted again) still ends: as a draw once the longest battle is over.
TEST_F(BattleEnds, HitsNowAndThenPutTheDrawOffOnlyUntilTheLongestBattleIsOver) {
    ConnectionPoint* cabin = own->blocks().cabin();
    ASSERT_NE(cabin, nullptr);
    // Half the draw time, so the quiet between two hits never lasts long enough to cause a draw by
    // itself.
    const float hitEvery = TargetsHelper::kDrawAfterSeconds / 2;
    float fought = 0;
    // Stops when the next hit would come later than one second before the longest battle ends;
    // fought is then the time of the last hit.
    for (; fought + hitEvery < TargetsHelper::kLongestBattleSeconds - 1; fought += hitEvery) {
        world.RunSeconds(hitEvery);
        SetBlockHP(*cabin, cabin->GetBlockHP() - 1);
    }
    // Runs to two seconds before the limit, and the three seconds after it end one second past. By
    // the loop's condition that is at most hitEvery + 2 seconds after the last hit, so the draw
    // comes from the limit and not from the quiet.
    world.RunSeconds(TargetsHelper::kLongestBattleSeconds - fought - 2);
    EXPECT_FALSE(targets->draw()) << "the fight goes on while somebody is hurt";
    world.RunSeconds(3);
    EXPECT_TRUE(targets->draw());
    world.RunSeconds(10.5f);
    EXPECT_TRUE(Shown(hud_paths::kExitButton));
    EXPECT_STREQ(BattleRecord::Current().Outcome(), "draw");
    EXPECT_EQ(PlayerPrefs::GetInt(keys::levelAI), 2) << "a draw is no win";
}

TEST_F(BattleResults, TheDoubleRewardAsksForAVideoAndPaysTheBonusWhenOneWasWatched) {
    PlayerPrefs::SetInt(keys::typeGame, TargetsHelper::kModeDerby);
    targets->SetEndGame(true);
    Register(1);
    // Nine hits give 900 damage and 9 blocks. Kill adds 300 damage and 2 blocks, which makes 1200
    // and 11, so 50 + 66 + 44 = 160 is paid.
    for (int i = 0; i < 9; ++i) Hit(0, 100, true);
    Kill(0);  // 50 + 1200 / 18 + 11 x 4
    world.RunSeconds(5.1f);
    const int paid = 50 + 1200 / 18 + 11 * 4;
    ASSERT_EQ(Protected(keys::plmSelf), paid);
    ASSERT_EQ(hud->pendingDoubleBonus(), paid);

    // Asking only hides the button and logs the request; the bonus stays pending until a watched
    // video is reported.
    hud->ShowAdsTakeMoney();
    EXPECT_FALSE(RewardButton()->activeSelf());
    EXPECT_EQ(Protected(keys::plmSelf), paid) << "no video available pays nothing";
    // Fatal on purpose: back() on an empty list is undefined.
    ASSERT_FALSE(Firecasts::events().empty());
    EXPECT_EQ(Firecasts::events().back().name, "reward_ads");
    EXPECT_EQ(Firecasts::events().back().parameter, "Coins2x");

    // Paying sets the pending bonus to zero, so a second report adds nothing: 160 becomes 320 and
    // stays there.
    hud->SuccessfullyShowAds();  // the advertisement service reports a video watched through
    EXPECT_EQ(Protected(keys::plmSelf), 2 * paid);
    EXPECT_EQ(hud->pendingDoubleBonus(), 0);
    EXPECT_EQ(Firecasts::events().back().name, "successfully");
    hud->SuccessfullyShowAds();
    EXPECT_EQ(Protected(keys::plmSelf), 2 * paid) << "the bonus is paid once";
}

TEST_F(BattleResults, TheShootingRangeCountsAndPaysNothing) {
    // Practice overrides the rest: the mode, the end of the battle, a kill and the player's fall
    // are all set up as in a paying derby.
    targets->SetPractice(true);
    targets->SetEndGame(true);
    PlayerPrefs::SetInt(keys::typeGame, TargetsHelper::kModeDerby);
    Register(1);
    Kill(0);
    TargetsHelper::PlayerDestroy();
    // Longer than the ten seconds a result routine takes, so a late payout would show as well.
    world.RunSeconds(11);
    // The counts themselves stay at zero, so there is nothing to pay or to book later.
    EXPECT_EQ(targets->counts().destroyed, 0);
    EXPECT_EQ(Protected(keys::plmSelf), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Destroyed(1)), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::levelAI), 0);
    EXPECT_EQ(Protected(keys::DailyTaskValue(5)), 0);
    EXPECT_FALSE(Shown(hud_paths::kResultPanel));
}

}  // namespace
