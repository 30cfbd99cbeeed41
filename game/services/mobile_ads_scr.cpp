/*
 * Keeps a single ads object alive across scenes and links the ad player to the reward. Init builds
 * the mediation around the player and subscribes to it; until then ShowRewardBasedVideo returns
 * false. When the mediation reports a watched ad, SuccessfulShowRewarded looks up who is to be
 * paid.
 */
#include "game/services/mobile_ads_scr.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "game/services/ad_mediation.h"
#include "game/services/in_house_ad.h"
#include "game/services/mobile_ads.h"
#include "game/services/rewarded_ad_receiver.h"

namespace game {

MobileAdsScr::MobileAdsScr() = default;

MobileAdsScr::~MobileAdsScr() {
    if (current_ == this) current_ = nullptr;
}

void MobileAdsScr::Awake() {
    // A later scene's copy destroys its own game object, so the first one keeps its mediation and
    // subscription.
    if (current_ && current_ != this) {
        engine::Destroy(gameObject());
        return;
    }
    current_ = this;
    engine::DontDestroyOnLoad(gameObject());
}

void MobileAdsScr::OnDestroy() {
    // The subscription's lambda captures this, so it must go before the object does.
    if (_manager) _manager->Unsubscribe(subscription_);
    if (InHouseAd* ad = player.get()) ad->Close();
    if (current_ == this) current_ = nullptr;
}

void MobileAdsScr::Init() {
    // A repeated call must not subscribe twice, or one ad would pay twice. The player is read only
    // on the first call, so it has to be set by then.
    if (_manager) return;
    _manager = std::make_unique<AdMediation>(player.get());
    engine::Log::Info("Init Ads");
    subscription_ = _manager->Subscribe([this] { SuccessfulShowRewarded(); });
}

bool MobileAdsScr::ShowRewardBasedVideo() {
    if (!_manager) return false;
    engine::Log::Info("ShowRewardBasedVideo");
    return _manager->ShowRewarded(MobileAds::UserConsent());
}

void MobileAdsScr::SuccessfulShowRewarded() {
    engine::Log::Info("SuccessfulShowRewarded");
    // Looked up at payment time, so the scene showing now gets the reward, not the one that asked.
    engine::Camera* cam = engine::Camera::main();
    RewardedAdReceiver* receiver = nullptr;
    if (cam)
        for (const auto& c : cam->transform()->root()->gameObject()->components())
            if (auto* r = dynamic_cast<RewardedAdReceiver*>(c.get()); r && !c->IsPendingDestroy()) {
                receiver = r;
                break;
            }
    if (!receiver) {
        engine::Log::Warning("Реклама досмотрена, но награду получить некому");
        return;
    }
    receiver->SuccessfullyShowAds();
}

}  // namespace game
