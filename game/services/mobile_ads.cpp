/*
 * Passes the static ad calls to the current MobileAdsScr and reports failure or logs when there is
 * none. The consent status is held here, apart from that object, so it can be set before one
 * exists and outlives it.
 */
#include "game/services/mobile_ads.h"

#include "engine/core/log.h"
#include "game/services/mobile_ads_scr.h"

namespace game {

namespace {
// A function-local static, so it is ready on first use whatever the static initialisation order.
ConsentStatus& Consent() {
    static ConsentStatus consent = ConsentStatus::Undefined;
    return consent;
}
}  // namespace

bool MobileAds::ShowRewardBasedVideo() {
    if (!MobileAdsScr::Current()) {
        engine::Log::Info("Ads: rewarded video not available");
        return false;
    }
    return MobileAdsScr::Current()->ShowRewardBasedVideo();
}

void MobileAds::Init() {
    if (MobileAdsScr::Current())
        MobileAdsScr::Current()->Init();
    else
        engine::Log::Warning("Ads: no ads object to start");
}

bool MobileAds::IsStarted() {
    return MobileAdsScr::Current() && MobileAdsScr::Current()->started();
}

void MobileAds::SetUserConsent(ConsentStatus status) {
    Consent() = status;
}

ConsentStatus MobileAds::UserConsent() {
    return Consent();
}

void MobileAds::Reset() {
    Consent() = ConsentStatus::Undefined;
}

}  // namespace game
