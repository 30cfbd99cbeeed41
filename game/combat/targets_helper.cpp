#include "game/combat/targets_helper.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/text.h"
#include "game/combat/radar.h"
#include "game/core/checked_math.h"
#include "game/core/connection_point.h"
#include "game/core/player_prefs_safe.h"
#include "game/core/pref_keys.h"
#include "game/modes/battle_record.h"
#include "game/modes/ui_element.h"
#include "game/vehicle/vehicle_controller.h"

using namespace engine;

namespace game {

namespace {
void Show(const Weak<GameObject>& obj, bool show) {
    if (GameObject* o = obj.get()) o->SetActive(show);
}

void SetText(const Weak<ui::Text>& text, const std::string& value) {
    if (ui::Text* t = text.get()) t->SetText(value);
}

// Adds to a protected counter; a counter at the end of its range stays there (with a log line).
void AddProtected(const std::string& key, int32_t amount) {
    if (amount != 0) PlayerPrefsSafe::AddInt(key, amount);
}
}  // namespace

void TargetsHelper::Awake() {
    instance = this;
    uIelement = GetComponent<UIelement>();
    BattleRecord::Begin(PlayerPrefs::GetInt(keys::levelAI));
}

void TargetsHelper::Start() {
    if (!uIelement) uIelement = GetComponent<UIelement>();
}

void TargetsHelper::OnDestroy() {
    if (instance == this) instance = nullptr;
}

UIelement* TargetsHelper::hud() const {
    return uIelement.get();
}

// ---- Registry ---------------------------------------------------------------------------

void TargetsHelper::RegisterTarget(GameObject* newTarget) {
    if (!instance || !newTarget) return;
    instance->targetAim.emplace_back(newTarget);
    if (Radar* radar = Radar::Current(); radar && radar->isActiveAndEnabled()) radar->InitRadar();
}

std::vector<Weak<GameObject>>* TargetsHelper::GetTarget() {
    return instance ? &instance->targetAim : nullptr;
}

void TargetsHelper::DropMissingTargets() {
    std::erase_if(targetAim, [](const Weak<GameObject>& t) { return !t; });
}

// ---- Counts -----------------------------------------------------------------------------

void TargetsHelper::SetDamageStatic(int valDestroy, int valDamage, int valShotDB) {
    // Outside a battle scene (the garage) there is nothing to count.
    if (instance) instance->SetDamage(valDestroy, valDamage, valShotDB);
}

void TargetsHelper::SetDamage(int valDestroy, int valDamage, int valShotDB) {
    if (practice) return;
    DestroyerAI = SaturatingAdd(DestroyerAI, valDestroy);
    Damage = SaturatingAdd(Damage, valDamage);
    ShotDownBlock = SaturatingAdd(ShotDownBlock, valShotDB);
    if (valDestroy > 0) StartCoroutine(ShowPanelDestroyEnemy(false));
}

void TargetsHelper::PlayerDestroy() {
    if (!instance || instance->practice) return;
    instance->RememberPlayerVehicle();
    instance->StartCoroutine(instance->ShowPanelDestroyEnemy(true));
    instance->playerDestroy = true;
}

BattleCounts TargetsHelper::counts() const {
    return {DestroyerAI, Damage, ShotDownBlock};
}

// ---- Result panel -----------------------------------------------------------------------

Routine TargetsHelper::ShowPanelDestroyEnemy(bool finish) {
    ++deciding_;
    if (finish) finishing_ = true;
    // An offline battle with an end shows its result once it is over, not over the fight; the
    // kill is booked in the lifetime statistics all the same.
    const bool waitForEnd = endGame && !netGame && !finish;
    if (UIelement* h = hud(); h && !waitForEnd) {
        Show(h->PanelDestroyEnemy, true);
        ShowCounts(*h);
    }
    const int mode = PlayerPrefs::GetInt(keys::typeGame);
    AddToStatistics(mode);
    co_await WaitForSeconds(kPanelSeconds);

    DropMissingTargets();
    const bool finishes = (targetAim.size() <= 1 && !netGame) || !endGame || finish;
    --deciding_;
    if (finishes) finishing_ = true;
    if (!finishes) {
        if (UIelement* h = hud(); h && !waitForEnd) Show(h->PanelDestroyEnemy, false);
        co_return;
    }
    if (UIelement* h = hud()) {
        Show(h->PanelDestroyEnemy, true);
        ShowCounts(*h);
        if (endGame || playerDestroy)
            h->ShowVerdict(playerDestroy ? UIelement::Verdict::Defeat
                           : draw_       ? UIelement::Verdict::Draw
                                         : UIelement::Verdict::Victory);
    }
    Pay(mode);
    co_await WaitForSeconds(kPanelSeconds);
    if (UIelement* h = hud()) {
        if (endGame)
            Show(h->ButtonExit, true);
        else
            Show(h->PanelDestroyEnemy, false);
    }
    BattleRecord& record = BattleRecord::Current();
    record.finished = true;
    record.playerDestroyed = playerDestroy;
    record.draw = draw_ && !playerDestroy;
}

void TargetsHelper::ShowCounts(UIelement& h) const {
    const std::array<int32_t, 3> shown{DestroyerAI, Damage, ShotDownBlock};
    for (size_t i = 0; i < shown.size(); ++i) SetText(h.TextDamageNumber[i], std::to_string(shown[i]));
}

void TargetsHelper::AddToStatistics(int mode) {
    const BattleCounts fresh = statisticsBook_.Take(counts());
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
    const int32_t driven = SaturatingSubtract(playerDriveDistance_, paidDriveDistance_);
    const bool won = playerAlive_ && !draw_ && !winCounted_;
    {
        // The level, the money and the daily tasks land in the store together or not at all.
        PlayerPrefsSafe::Batch batch;
        if (mode == kModeDerby && !playerDestroy && !draw_ && endGame)
            PlayerPrefs::SetInt(keys::levelAI, SaturatingAdd(PlayerPrefs::GetInt(keys::levelAI), 1));
        AddProtected(keys::plmSelf, total);
        AddProtected(keys::DailyTaskValue(netGame ? 2 : 1), payout.fresh.destroyed);
        AddProtected(keys::DailyTaskValue(3), driven);
        AddProtected(keys::DailyTaskValue(4), payout.fresh.shotDown);
        AddProtected(keys::DailyTaskValue(5), payout.fresh.damage);
        if (won && mode == kModePvp) AddProtected(keys::DailyTaskValue(6), 1);
        if (won && mode == kModeMirror) AddProtected(keys::DailyTaskValue(7), 1);
        AddProtected(keys::DailyTaskValue(9), total);
        if (!batch.Commit()) {
            Log::Error("Награда за бой не сохранена");
            return;
        }
    }
    paidDriveDistance_ = playerDriveDistance_;
    if (won && (mode == kModePvp || mode == kModeMirror)) winCounted_ = true;
    BattleRecord& record = BattleRecord::Current();
    record.moneyPaid = SaturatingAdd(record.moneyPaid, total);
    record.destroyed = DestroyerAI;
    record.damage = Damage;
    record.blocksShotDown = ShotDownBlock;

    moneyDestroyerAI = payout.money.destroyed;
    moneyDamage = payout.money.damage;
    moneyShotDownBlock = payout.money.shotDown;
    if (UIelement* h = hud()) Show(h->PanelMoney, true);
    OfferDoubleReward(total);
}

void TargetsHelper::OfferDoubleReward(int32_t total) {
    UIelement* h = hud();
    if (!h) return;
    ui::Text* label = h->textButton2xMoney.get();
    GameObject* button =
        label && label->transform()->parent() ? label->transform()->parent()->gameObject() : nullptr;
    if (!button) return;
    if (!h->OffersDoubleReward()) {
        button->SetActive(false);
        return;
    }
    if (endGame && total > 0) button->SetActive(true);
    if (!button->activeSelf()) return;
    // Money of this battle not doubled yet: an offer left standing keeps what it offered.
    h->temp2x = SaturatingAdd(h->temp2x, total);
    label->SetText("2x (" + std::to_string(ClampToInt32(static_cast<int64_t>(h->temp2x) * 2)) + "$)");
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
    if (practice || netGame || !endGame || finishing_) return;
    int opponentsLeft = 0;
    const int64_t strength = StrengthLeft(opponentsLeft);
    if (opponentsLeft > 0) sawOpponent_ = true;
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
        StartCoroutine(ShowPanelDestroyEnemy(true));
    }
}

// The strength of every block of every registered vehicle, and how many of them are the
// player's opponents still standing.
int64_t TargetsHelper::StrengthLeft(int& opponentsLeft) const {
    UIelement* h = hud();
    VehicleController* player = h ? h->PlayerVehicle() : nullptr;
    const GameObject* playerRoot = player ? player->gameObject() : nullptr;
    int64_t strength = 0;
    opponentsLeft = 0;
    for (const Weak<GameObject>& entry : targetAim) {
        GameObject* root = entry.get();
        if (!root) continue;
        auto* vehicle = root->GetComponent<VehicleController>();
        if (root != playerRoot && !(vehicle && vehicle->life().destroyed())) ++opponentsLeft;
        if (!vehicle) continue;
        strength += static_cast<int64_t>(vehicle->blocks().count());
        for (size_t i = 0; i < vehicle->blocks().count(); ++i)
            if (const ConnectionPoint* block = vehicle->blocks().BlockAt(i))
                strength += std::max<int32_t>(block->GetBlockHP(), 0);
    }
    return strength;
}

void TargetsHelper::RememberPlayerVehicle() {
    UIelement* h = hud();
    VehicleController* player = h ? h->PlayerVehicle() : nullptr;
    if (!player) {
        playerAlive_ = false;
        return;
    }
    playerDriveDistance_ = player->driving().wholeDriveDistance();
    playerAlive_ = player->stats().strength() > 0;
}

void TargetsHelper::CountUpMoney(float deltaTime) {
    UIelement* h = hud();
    const float step = std::clamp(deltaTime, 0.0f, 1.0f);
    const std::array<std::pair<SafeFloat*, int32_t>, 3> categories{
        std::pair<SafeFloat*, int32_t>{&tempMoneyDestroyerAI, moneyDestroyerAI},
        std::pair<SafeFloat*, int32_t>{&tempMoneyDamage, moneyDamage},
        std::pair<SafeFloat*, int32_t>{&tempMoneyShotDownBlock, moneyShotDownBlock}};
    for (size_t i = 0; i < categories.size(); ++i) {
        SafeFloat& shown = *categories[i].first;
        const float earned = static_cast<float>(categories[i].second);
        if (static_cast<float>(shown) == earned) continue;
        float next = shown + (earned - shown) * step;
        if (std::fabs(earned - next) <= 1.0f) next = earned;
        shown = next;
        if (h) SetText(h->TextDamageMoney[i], std::to_string(TruncateToInt32(next)) + "$");
    }
}

void TargetsHelper::Inspect(Inspector& out) const {
    out.Field("DestroyerAI", static_cast<int>(DestroyerAI));
    out.Field("Damage", static_cast<int>(Damage));
    out.Field("ShotDownBlock", static_cast<int>(ShotDownBlock));
    out.Field("moneyDestroyerAI", static_cast<int>(moneyDestroyerAI));
    out.Field("moneyDamage", static_cast<int>(moneyDamage));
    out.Field("moneyShotDownBlock", static_cast<int>(moneyShotDownBlock));
    out.Field("endGame", endGame);
    out.Field("netGame", netGame);
    out.Field("playerDestroy", playerDestroy);
    out.Field("practice", practice);
    out.Field("targets", static_cast<int>(targetAim.size()));
}

}  // namespace game
