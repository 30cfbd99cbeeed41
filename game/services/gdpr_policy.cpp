/*
 * Runs the consent dialog as a small state machine whose two flags live in the fields and, once
 * answered, in PlayerPrefs. Start loads the flags, and CheckAcceptedAds either starts the ad
 * service or opens the advertising form. AnswerAds and AcceptPrivacyPolicy store an answer and
 * move on to the next form or close the dialog. Whenever a consent status is passed to MobileAds,
 * that happens before Init.
 */
#include "game/services/gdpr_policy.h"

#include "engine/core/game_object.h"
#include "engine/core/inspector.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/prefs/player_prefs.h"
#include "game/core/pref_keys.h"
#include "game/services/mobile_ads.h"
#include "game/services/service_settings.h"

namespace game {

using engine::PlayerPrefs;

namespace {
// A reference that yields null is skipped, so the callers need not check their widgets.
void Show(const GDPRPolicy::ObjectRef& obj, bool active) {
    if (engine::GameObject* o = obj.get()) o->SetActive(active);
}
}  // namespace

void GDPRPolicy::Start() {
    acceptedGDPR = PlayerPrefs::GetInt(keys::acceptedGDPR) != 0 ? 1 : 0;
    acceptedAds = PlayerPrefs::GetInt(keys::acceptedAds) != 0 ? 1 : 0;
    CheckAcceptedAds();
}

void GDPRPolicy::CheckAcceptedAds() {
    if (acceptedAds) {
        const int u = PlayerPrefs::GetInt(keys::userConsent);
        // An edited store's value outside 0–2 is not passed on; the service still starts.
        if (u >= 0 && u <= 2) MobileAds::SetUserConsent(static_cast<ConsentStatus>(u));
        MobileAds::Init();
        return;
    }
    Show(PanelPrivacyPolicy, true);
    Show(FormAds, true);
    Show(FormGDPR, false);
}

void GDPRPolicy::AnswerAds(AdsAnswer answer) {
    if (answer != AdsAnswer::NotNow) {
        const bool accepted = answer == AdsAnswer::Accept;
        // The flag means answered, not agreed: a decline sets it too, and userConsent tells the
        // two apart (1 accepted, 2 denied).
        acceptedAds = 1;
        PlayerPrefs::SetInt(keys::acceptedAds, 1);
        MobileAds::SetUserConsent(accepted ? ConsentStatus::Accepted : ConsentStatus::Denied);
        PlayerPrefs::SetInt(keys::userConsent, accepted ? 1 : 2);
        MobileAds::Init();
    }
    CheckPrivacyPolicy();
    // "Not now" leaves the question for the next start instead of holding the garage.
    if (answer == AdsAnswer::NotNow && !acceptedAds) Show(PanelPrivacyPolicy, false);
}

void GDPRPolicy::CheckPrivacyPolicy() {
    if (acceptedAds && !acceptedGDPR) {
        Show(PanelPrivacyPolicy, true);
        Show(FormAds, false);
        Show(FormGDPR, true);
    }
    // After the branch above this returns at once, because acceptedGDPR is still 0; it closes the
    // dialog only when both flags are set.
    CloseAllPanels();
}

void GDPRPolicy::CloseAllPanels() {
    if (!acceptedAds || !acceptedGDPR) return;
    Show(PanelPrivacyPolicy, false);
    Show(FormGDPR, true);
    Show(FormAds, false);
}

void GDPRPolicy::AcceptPrivacyPolicy() {
    acceptedGDPR = 1;
    PlayerPrefs::SetInt(keys::acceptedGDPR, 1);
    CloseAllPanels();
}

void GDPRPolicy::BackToAdsForm() {
    // Only the answered flag is cleared. userConsent keeps its old value until the next answer
    // overwrites it.
    acceptedAds = 0;
    PlayerPrefs::SetInt(keys::acceptedAds, 0);
    CheckAcceptedAds();
}

void GDPRPolicy::ReadPrivacyPolicy() {
    if (!engine::Platform::OpenURL(ServiceSettings::privacyUrl))
        engine::Log::Warning("Политика конфиденциальности не открылась: " + ServiceSettings::privacyUrl);
}

void GDPRPolicy::Inspect(engine::Inspector& out) const {
    out.Field("acceptedAds", acceptedAds);
    out.Field("acceptedGDPR", acceptedGDPR);
}

}  // namespace game
