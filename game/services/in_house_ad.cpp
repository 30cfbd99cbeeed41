/*
 * Plays one timed ad at a time. Play stores the reward callback and opens the panel, and Update
 * counts down each frame. Both endings, watched through in Update or cut short in Close, go
 * through Hide, which resets the state; only Update calls the callback.
 */
#include "game/services/in_house_ad.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/inspector.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/core/localization_text.h"

namespace game {

namespace {
void Put(const engine::Weak<engine::ui::Text>& text, std::string value) {
    if (engine::ui::Text* t = text.get()) t->text = std::move(value);
}
}  // namespace

bool InHouseAd::Play(const AdCreative& creative, std::function<void()> watched) {
    // A refused call leaves the running ad and its stored callback untouched, and the new callback
    // is dropped.
    if (playing_ || !PanelAd) return false;
    playing_ = true;
    remaining_ = kAdSeconds;
    watched_ = std::move(watched);
    Put(textAdTitle, LocalizationText::GetText(creative.titleKey));
    Put(textAdPitch, LocalizationText::GetText(creative.pitchKey));
    ShowCountdown();
    PanelAd->SetActive(true);
    engine::Log::Info("Ads: rewarded video started");
    return true;
}

void InHouseAd::Update() {
    if (!playing_) return;
    remaining_ -= engine::Time::unscaledDeltaTime;  // a paused battle does not stop the ad
    if (remaining_ > 0) {
        ShowCountdown();
        return;
    }
    // Watched through: hand the reward on once, after the ad is gone from the screen.
    auto watched = std::move(watched_);
    // Hide clears watched_, hence the move before it. playing_ is already false when the callback
    // runs, so the callback may start another ad.
    Hide();
    engine::Log::Info("Ads: rewarded video watched");
    if (watched) watched();
}

void InHouseAd::Close() {
    if (!playing_) return;
    Hide();
    engine::Log::Info("Ads: rewarded video closed early, no reward");
}

void InHouseAd::Hide() {
    playing_ = false;
    remaining_ = 0;
    watched_ = nullptr;
    if (PanelAd) PanelAd->SetActive(false);
}

void InHouseAd::ShowCountdown() {
    // Rounded up: 4.2 s left shows 5, and since Update calls this only above zero, the display
    // ends at 1.
    const int seconds = static_cast<int>(std::ceil(remaining_));
    Put(textAdCountdown, LocalizationText::GetText("text_ad_reward_in") + " " + std::to_string(seconds));
}

void InHouseAd::Inspect(engine::Inspector& out) const {
    out.Field("playing", playing_);
    out.Field("remaining", remaining_);
}

}  // namespace game
