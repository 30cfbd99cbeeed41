/*
 * Keeps the list of vehicles in the battle and the player's score, decides when the battle is over
 * and books the rewards. Hits and kills arrive through OnHit and OnKill, which pass what counts to
 * SetDamage; a kill starts ShowPanelDestroyEnemy, which books the statistics at once and, when its
 * finish test passes, calls Pay. Update refreshes what is known of the player's vehicle, looks for
 * endings that no kill of the player's brought about, and runs the shown money up. deciding_ and
 * finishing_ keep that watch from starting a result while a routine is still working on one.
 */
#include "game/combat/targets_helper.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/prefs/player_prefs.h"
#include "game/combat/battle_record.h"
#include "game/combat/radar.h"
#include "game/core/checked_math.h"
#include "game/core/connection_point.h"
#include "game/core/player_prefs_safe.h"
#include "game/core/pref_keys.h"
#include "game/vehicle/vehicle_controller.h"
#include "game/vehicle/vehicle_hud.h"

using namespace engine;

namespace game {

namespace {
// The component on the object that shows the results (the battle HUD), or null.
Component* ResultsViewOn(const GameObject& obj) {
    for (const auto& c : obj.components())
        if (dynamic_cast<BattleResultsView*>(c.get()) && !c->IsPendingDestroy()) return c.get();
    return nullptr;
}

// Adds to a protected counter; a counter at the end of its range stays there (with a log line).
void AddProtected(const std::string& key, int32_t amount) {
    if (amount != 0) PlayerPrefsSafe::AddInt(key, amount);
}
}  // namespace

void TargetsHelper::Awake() {
    instance_ = this;
    ScoreListener::SetCurrent(this);
    TargetRegistry::SetCurrent(this);
    uIelement_ = ResultsViewOn(*gameObject());
    BattleRecord::Begin(PlayerPrefs::GetInt(keys::levelAI));
}

void TargetsHelper::Start() {
    if (!uIelement_) uIelement_ = ResultsViewOn(*gameObject());
}

void TargetsHelper::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
    ScoreListener::Forget(this);
    TargetRegistry::Forget(this);
}

BattleResultsView* TargetsHelper::view() const {
    return dynamic_cast<BattleResultsView*>(uIelement_.get());
}

VehicleHud* TargetsHelper::hud() const {
    return dynamic_cast<VehicleHud*>(uIelement_.get());
}

// ---- Registry ---------------------------------------------------------------------------

void TargetsHelper::RegisterTarget(GameObject* newTarget) {
    if (instance_ && newTarget) instance_->Register(*newTarget);
}

void TargetsHelper::Register(GameObject& root) {
    // Nothing looks for an earlier entry, so a vehicle must be registered once: a second entry
    // would get a second arrow and count twice in StrengthLeft.
    targetAim_.emplace_back(&root);
    if (Radar* radar = Radar::Current(); radar && radar->isActiveAndEnabled()) radar->InitRadar();
}

// Hands out the live list, or null without a helper. The pointer is good only while the helper
// lives, and entries may have gone empty.
std::vector<Weak<GameObject>>* TargetsHelper::GetTarget() {
    return instance_ ? &instance_->targetAim_ : nullptr;
}

void TargetsHelper::DropMissingTargets() {
    std::erase_if(targetAim_, [](const Weak<GameObject>& t) { return !t; });
}

// ---- Scoring ----------------------------------------------------------------------------

bool TargetsHelper::IsPlayersHit(const DamageData& hit) {
    // The scene's HUD names the player's vehicle, also where this registry has none of its own.
    VehicleHud* h = hud();
    if (!h) h = VehicleHud::Find();
    // Kept past the vehicle's end: its rockets still in the air are still its hits.
    if (VehicleController* player = h ? h->PlayerVehicle() : nullptr)
        playerName_ = player->gameObject()->name();
    // An empty attacker is refused first, since playerName_ may be empty too before a player's
    // vehicle has been seen.
    return !hit.attacker.empty() && hit.attacker == playerName_;
}

void TargetsHelper::OnHit(const HitVehicle& target, const DamageData& hit, BlockHit result) {
    // Only what the player's vehicle did to an enemy counts: a computer vehicle offline,
    // another player's vehicle online.
    if (target.playerVehicle || (!target.computer && !target.networked) || !IsPlayersHit(hit)) return;
    if (target.networked) {
        // Online the block breaks once the server's relay comes back; its cabin shot down is
        // the kill.
        SetDamage(0, hit.damage, 0);
        if (result.shotDown) SetDamage(result.cabin ? 1 : 0, 0, 1);
        return;
    }
    // Offline the kill is counted in OnKill, not here. A killing hit of 30 that breaks the cabin
    // adds 30 damage and 1 block here, then 1 kill and 1 more block there.
    SetDamage(0, hit.damage, result.shotDown ? 1 : 0);
}

void TargetsHelper::OnKill(const HitVehicle& victim, const DamageData& lastHit) {
    if (!victim.computer) {
        // The player's own vehicle is gone (a vehicle no computer drives is the player's).
        PlayerDestroy();
        return;
    }
    // A computer vehicle is the player's kill when the player's vehicle hit it last; its cabin
    // counts once more as a block shot down.
    if (IsPlayersHit(lastHit)) SetDamage(1, 0, 1);
}

// The counters stop at the end of their range instead of wrapping. They are raised before the
// routine starts, since it shows and books them first thing.
void TargetsHelper::SetDamage(int valDestroy, int valDamage, int valShotDB) {
    if (practice_) return;
    DestroyerAI = SaturatingAdd(DestroyerAI, valDestroy);
    Damage = SaturatingAdd(Damage, valDamage);
    ShotDownBlock = SaturatingAdd(ShotDownBlock, valShotDB);
    if (valDestroy > 0) StartCoroutine(ShowPanelDestroyEnemy(false));
}

void TargetsHelper::PlayerDestroy() {
    if (!instance_ || instance_->practice_) return;
    // Takes the driven distance while the vehicle can still be read; Pay needs it after the
    // panel's wait.
    instance_->RememberPlayerVehicle();
    instance_->StartCoroutine(instance_->ShowPanelDestroyEnemy(true));
    // The routine reads this only after its first wait, so setting it after the start is in time.
    instance_->playerDestroy_ = true;
}

BattleCounts TargetsHelper::counts() const {
    return {DestroyerAI, Damage, ShotDownBlock};
}

// ---- Result panel -----------------------------------------------------------------------

Routine TargetsHelper::ShowPanelDestroyEnemy(bool finish) {
    // Counts the routines still waiting for their decision; two quick kills have two under way.
    // WatchForEnd starts nothing until it is back at zero.
    ++deciding_;
    if (finish) finishing_ = true;
    // An offline battle with an end shows its result once it is over, not over the fight; the
    // kill is booked in the lifetime statistics all the same.
    const bool waitForEnd = endGame_ && !netGame_ && !finish;
    if (BattleResultsView* v = view(); v && !waitForEnd) {
        v->ShowResultPanel(true);
        v->ShowCounts(counts());
    }
    const int mode = PlayerPrefs::GetInt(keys::typeGame);
    AddToStatistics(mode);
    co_await WaitForSeconds(kPanelSeconds);

    DropMissingTargets();
    // Offline the battle ends when at most one registered vehicle is left, the player's included:
    // of three, the first loss leaves two and play goes on, the second ends it. A battle without
    // an end passes here after every kill and is paid each time; online with an end, only finish
    // does it.
    const bool finishes = (targetAim_.size() <= 1 && !netGame_) || !endGame_ || finish;
    // No wait lies between this and setting finishing_, so WatchForEnd can't step in between.
    --deciding_;
    if (finishes) finishing_ = true;
    if (!finishes) {
        if (BattleResultsView* v = view(); v && !waitForEnd) v->ShowResultPanel(false);
        co_return;
    }
    if (BattleResultsView* v = view()) {
        v->ShowResultPanel(true);
        v->ShowCounts(counts());
        if (endGame_ || playerDestroy_)
            v->ShowVerdict(playerDestroy_ ? BattleResultsView::Verdict::Defeat
                           : draw_        ? BattleResultsView::Verdict::Draw
                                          : BattleResultsView::Verdict::Victory);
    }
    Pay(mode);
    co_await WaitForSeconds(kPanelSeconds);
    if (BattleResultsView* v = view()) {
        if (endGame_)
            v->ShowExitButton();
        else
            v->ShowResultPanel(false);
    }
    BattleRecord& record = BattleRecord::Current();
    record.finished = true;
    record.playerDestroyed = playerDestroy_;
    record.draw = draw_ && !playerDestroy_;
}

void TargetsHelper::AddToStatistics(int mode) {
    // counts() runs from the start of the battle and this is called for every kill, so adding it
    // whole would book earlier kills again; what Take returns is added instead.
    const BattleCounts fresh = statisticsBook_.Take(counts());
    // The keys need variables of their own: entries holds string_views into them until SetInts is
    // done.
    const std::string des = keys::Destroyed(mode), dam = keys::Damage(mode), shot = keys::ShotBlock(mode);
    const std::array<std::pair<std::string_view, int>, 3> entries{
        std::pair<std::string_view, int>{des, SaturatingAdd(PlayerPrefs::GetInt(des), fresh.destroyed)},
        std::pair<std::string_view, int>{dam, SaturatingAdd(PlayerPrefs::GetInt(dam), fresh.damage)},
        std::pair<std::string_view, int>{shot, SaturatingAdd(PlayerPrefs::GetInt(shot), fresh.shotDown)}};
    if (!PlayerPrefs::SetInts(entries)) Log::Error("Статистика не сохранена");
}

void TargetsHelper::Pay(int mode) {
    RememberPlayerVehicle();
    const Payout payout = payoutBook_.Take(counts());
    const int32_t total = payout.money.total();
    // Only the distance since the last payment: 1200 driven with 900 paid gives 300.
    // paidDriveDistance_ moves up after a successful commit, so a failed one leaves the stretch
    // owing.
    const int32_t driven = SaturatingSubtract(playerDriveDistance_, paidDriveDistance_);
    // winCounted_ lets a battle add at most one win to the daily tasks, even if Pay runs again.
    const bool won = playerAlive_ && !draw_ && !winCounted_;
    {
        // The level, the money and the daily tasks land in the store together or not at all.
        PlayerPrefsSafe::Batch batch;
        if (mode == kModeDerby && !playerDestroy_ && !draw_ && endGame_)
            PlayerPrefs::SetInt(keys::levelAI, SaturatingAdd(PlayerPrefs::GetInt(keys::levelAI), 1));
        AddProtected(keys::plmSelf, total);
        AddProtected(keys::DailyTaskValue(netGame_ ? 2 : 1), payout.fresh.destroyed);
        AddProtected(keys::DailyTaskValue(3), driven);
        AddProtected(keys::DailyTaskValue(4), payout.fresh.shotDown);
        AddProtected(keys::DailyTaskValue(5), payout.fresh.damage);
        if (won && mode == kModePvp) AddProtected(keys::DailyTaskValue(6), 1);
        if (won && mode == kModeMirror) AddProtected(keys::DailyTaskValue(7), 1);
        AddProtected(keys::DailyTaskValue(9), total);
        // On failure the distance and win marks, the record and the money panel stay as they were.
        if (!batch.Commit()) {
            Log::Error("Награда за бой не сохранена");
            return;
        }
    }
    paidDriveDistance_ = playerDriveDistance_;
    if (won && (mode == kModePvp || mode == kModeMirror)) winCounted_ = true;
    BattleRecord& record = BattleRecord::Current();
    // Payments add up, while the counters below are battle totals and replace the old values.
    record.moneyPaid = SaturatingAdd(record.moneyPaid, total);
    record.destroyed = DestroyerAI;
    record.damage = Damage;
    record.blocksShotDown = ShotDownBlock;

    moneyDestroyerAI = payout.money.destroyed;
    moneyDamage = payout.money.damage;
    moneyShotDownBlock = payout.money.shotDown;
    if (BattleResultsView* v = view()) {
        v->ShowMoneyPanel();
        v->OfferDoubleReward(total, endGame_ && total > 0);
    }
}

// ---- Every frame ------------------------------------------------------------------------

void TargetsHelper::Update() {
    RememberPlayerVehicle();
    WatchForEnd();
    CountUpMoney(Time::deltaTime);
}

// Only the player's kills start the result routine; an opponent that falls to its own shot,
// a fall or another computer vehicle's blast would leave the battle without an end.
void TargetsHelper::WatchForEnd() {
    if (practice_ || netGame_ || !endGame_ || finishing_) return;
    int opponentsLeft = 0;
    const int64_t strength = StrengthLeft(opponentsLeft);
    // Until an opponent has been seen, a count of zero means that none has registered yet, not
    // that the battle is won.
    if (opponentsLeft > 0 && !sawOpponent_) {
        sawOpponent_ = true;
        firstOpponentAt_ = Time::time;
    }
    // Any change of the sum restarts the draw clock, a gain or a newly registered vehicle's blocks
    // as well as damage.
    if (strength != strengthLeft_) {
        strengthLeft_ = strength;
        strengthChangedAt_ = Time::time;
    }
    if (!sawOpponent_ || !playerAlive_ || deciding_ > 0) return;
    if (opponentsLeft == 0) {
        Log::Info("Бой окончен: противников не осталось");
        StartCoroutine(ShowPanelDestroyEnemy(false));
    } else if (Time::time - strengthChangedAt_ >= kDrawAfterSeconds) {
        Log::Info("Бой окончен вничью: никто никого не ранил " + std::to_string(kDrawAfterSeconds) + " с");
        draw_ = true;
        // finish is passed because opponents are still standing, and the count of vehicles alone
        // wouldn't end the battle.
        StartCoroutine(ShowPanelDestroyEnemy(true));
    } else if (Time::time - firstOpponentAt_ >= kLongestBattleSeconds) {
        Log::Info("Бой окончен вничью: время вышло, " + std::to_string(kLongestBattleSeconds) + " с");
        draw_ = true;
        StartCoroutine(ShowPanelDestroyEnemy(true));
    }
}

// The strength of every block of every registered vehicle, and how many of them are the
// player's opponents still standing.
int64_t TargetsHelper::StrengthLeft(int& opponentsLeft) const {
    VehicleHud* h = hud();
    VehicleController* player = h ? h->PlayerVehicle() : nullptr;
    const GameObject* playerRoot = player ? player->gameObject() : nullptr;
    int64_t strength = 0;
    opponentsLeft = 0;
    for (const Weak<GameObject>& entry : targetAim_) {
        GameObject* root = entry.get();
        if (!root) continue;
        auto* vehicle = root->GetComponent<VehicleController>();
        if (root != playerRoot && !(vehicle && vehicle->life().destroyed())) ++opponentsLeft;
        if (!vehicle) continue;
        // Each block adds 1 besides its strength, so a change in the number of blocks shows even
        // where no strength goes with it. Blocks of 10, 0 and -5 give 3 + 10 = 13.
        strength += static_cast<int64_t>(vehicle->blocks().count());
        for (size_t i = 0; i < vehicle->blocks().count(); ++i)
            if (const ConnectionPoint* block = vehicle->blocks().BlockAt(i))
                strength += std::max<int32_t>(block->GetBlockHP(), 0);
    }
    return strength;
}

void TargetsHelper::RememberPlayerVehicle() {
    VehicleHud* h = hud();
    VehicleController* player = h ? h->PlayerVehicle() : nullptr;
    if (!player) {
        // The distance is kept, for Pay to use after the vehicle is gone; only the alive flag
        // falls.
        playerAlive_ = false;
        return;
    }
    playerDriveDistance_ = player->driving().wholeDriveDistance();
    playerAlive_ = player->stats().strength() > 0;
}

// Each frame closes a part of the gap equal to the frame's seconds: from 0 toward 100, a frame of
// 0.02 s shows 2, the next 3.96. The clamp to 1 keeps a long frame from overshooting.
void TargetsHelper::CountUpMoney(float deltaTime) {
    BattleResultsView* v = view();
    const float step = std::clamp(deltaTime, 0.0f, 1.0f);
    using Category = BattleResultsView::Category;
    const std::array<std::tuple<SafeFloat*, int32_t, Category>, 3> categories{
        std::tuple<SafeFloat*, int32_t, Category>{&tempMoneyDestroyerAI, moneyDestroyerAI,
                                                  Category::Destroyed},
        std::tuple<SafeFloat*, int32_t, Category>{&tempMoneyDamage, moneyDamage, Category::Damage},
        std::tuple<SafeFloat*, int32_t, Category>{&tempMoneyShotDownBlock, moneyShotDownBlock,
                                                  Category::ShotDown}};
    for (const auto& [shownPtr, earnedInt, category] : categories) {
        SafeFloat& shown = *shownPtr;
        const float earned = static_cast<float>(earnedInt);
        if (static_cast<float>(shown) == earned) continue;
        float next = shown + (earned - shown) * step;
        // Shrinking by a fraction, the gap would take very long to close, so the last unit is
        // taken at once; after that the equality test above leaves the label alone.
        if (std::fabs(earned - next) <= 1.0f) next = earned;
        shown = next;
        if (v) v->ShowCategoryMoney(category, std::to_string(TruncateToInt32(next)) + "$");
    }
}

void TargetsHelper::Inspect(Inspector& out) const {
    out.Field("DestroyerAI", static_cast<int>(DestroyerAI));
    out.Field("Damage", static_cast<int>(Damage));
    out.Field("ShotDownBlock", static_cast<int>(ShotDownBlock));
    out.Field("moneyDestroyerAI", static_cast<int>(moneyDestroyerAI));
    out.Field("moneyDamage", static_cast<int>(moneyDamage));
    out.Field("moneyShotDownBlock", static_cast<int>(moneyShotDownBlock));
    out.Field("endGame", endGame_);
    out.Field("netGame", netGame_);
    out.Field("playerDestroy", playerDestroy_);
    out.Field("practice", practice_);
    out.Field("targets", static_cast<int>(targetAim_.size()));
}

}  // namespace game
