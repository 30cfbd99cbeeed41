/*
 * Decides on a session's first garage visit whether to show the rating panel, then handles its
 * buttons and animates the stars. One stored number drives the decision: kNever ends the asking, a
 * positive value counts visits down, and otherwise the panel opens. The static sessionOpened_
 * outlives the component, so scene reloads within a session leave the counter alone.
 */
#include "game/services/rate_us.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/inspector.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/platform.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/pref_keys.h"

namespace game {

using engine::PlayerPrefs;

bool RateUs::sessionOpened_ = false;

void RateUs::BeginSession() {
    sessionOpened_ = false;
}

void RateUs::Start() {
    const int n = PlayerPrefs::GetInt(keys::RateUs);
    RateUs_true = n;
    click_stars = kNoStar;
    // A return from a battle neither counts nor asks: the prompt would greet the player in the
    // middle of a run of battles.
    if (sessionOpened_) {
        HidePanel();
        return;
    }
    sessionOpened_ = true;
    // Tested before n > 0, or 99 would be counted down like ordinary visits.
    if (n == kNever) return;
    if (n > 0) {
        // After "later" stores 10, ten sessions count it down to 0 and the eleventh shows the
        // panel.
        PlayerPrefs::SetInt(keys::RateUs, n - 1);
        HidePanel();
    } else if (engine::GameObject* panel = PanelRateUs.get()) {
        panel->SetActive(true);
    }
    if (engine::ui::Text* t = text_thank_you.get()) t->gameObject()->SetActive(false);
}

void RateUs::Update() {
    // The exact float comparison works because the last step assigns the target itself.
    if (stars_temp == static_cast<float>(click_stars)) return;
    const float target = static_cast<float>(click_stars);
    const float step = kStarsPerSecond * engine::Time::deltaTime;
    stars_temp = std::fabs(target - stars_temp) <= step
                     ? target
                     : stars_temp + std::copysign(step, target - stars_temp);
    // The star index is zero-based, hence the + 1: index 2 fills (2 + 1) * 0.2 = 0.6 of the image.
    if (engine::ui::Image* fill = Image_star_fill.get()) fill->SetFillAmount((stars_temp + 1) * kFillPerStar);
}

void RateUs::button_rate(int id_button) {
    if (id_button < 0 || id_button >= kNoStar) return;
    click_stars = id_button;
    if (engine::ui::Text* t = text_thank_you.get()) t->gameObject()->SetActive(true);
}

void RateUs::button_rate_ok(int id_button) {
    switch (id_button) {
        case 99:
            // This 99 is a button id, not the stored kNever; the counter and the panel stay as
            // they are.
            OpenStorePage();
            return;
        case 1:
            PlayerPrefs::SetInt(keys::RateUs, kLaterVisits);
            HidePanel();
            return;
        case 0:
            // Indices 3 and 4 are four and five stars; the initial kNoStar, 5, passes as well.
            if (click_stars > 2) OpenStorePage();
            PlayerPrefs::SetInt(keys::RateUs, kNever);
            HidePanel();
            return;
        default:
            return;
    }
}

std::string RateUs::StorePageUrl() const {
    // The game runs on desktops only: the store address is the scene's setting.
    return url_game_rate_us_ios;
}

void RateUs::OpenStorePage() {
    const std::string url = StorePageUrl();
    if (!engine::Platform::OpenURL(url)) engine::Log::Warning("Страница магазина не открылась: " + url);
}

void RateUs::HidePanel() {
    if (engine::GameObject* panel = PanelRateUs.get()) panel->SetActive(false);
}

void RateUs::Inspect(engine::Inspector& out) const {
    out.Field("RateUs_true", RateUs_true);
    out.Field("click_stars", click_stars);
}

}  // namespace game
