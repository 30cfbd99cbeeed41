/*
 * Picks one of two built-in ads, hands it to the player object and, once the player reports it
 * watched to the end, calls the subscribers in the order they joined. The player is borrowed, and
 * it holds a callback to this object while an ad runs, so both have to outlive that ad.
 */
#include "game/services/ad_mediation.h"

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/core/pref_keys.h"
#include "game/services/service_settings.h"

namespace game {

namespace {
// Modes 1 (derby) to 4 (player versus player) are fights; the rest drive missions.
constexpr int kFirstFightMode = 1;
constexpr int kLastFightMode = 4;
}  // namespace

const std::vector<AdCreative>& AdMediation::Creatives() {
    // The order matters: ChooseCreative returns positions in this list.
    static const std::vector<AdCreative> creatives = {
        {"text_ad_game_title", "text_ad_game_pitch"},      // the racing game
        {"text_ad_game_title_1", "text_ad_game_pitch_1"},  // the siege game
    };
    return creatives;
}

int AdMediation::Subscribe(std::function<void()> handler) {
    handlers_.emplace_back(nextId_, std::move(handler));
    return nextId_++;
}

void AdMediation::Unsubscribe(int id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

size_t AdMediation::ChooseCreative(ConsentStatus consent) {
    // Returns before the preference is read, so without consent the saved mode is never touched.
    if (consent != ConsentStatus::Accepted) return 0;
    const int mode = engine::PlayerPrefs::GetInt(keys::typeGame);
    return mode >= kFirstFightMode && mode <= kLastFightMode ? 1 : 0;
}

bool AdMediation::ShowRewarded(ConsentStatus consent) {
    if (!ServiceSettings::adsFill || !player_) {
        engine::Log::Info("Ads: no fill");
        return false;
    }
    if (player_->playing()) return false;
    return player_->Play(Creatives()[ChooseCreative(consent)], [this] { Completed(); });
}

void AdMediation::Completed() {
    // A copy: a handler may unsubscribe.
    auto handlers = handlers_;
    for (auto& [id, handler] : handlers) handler();
}

}  // namespace game
