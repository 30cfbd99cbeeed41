#include "game/services/mobile_ads.h"

#include "engine/core/log.h"

namespace game {

bool MobileAds::ShowRewardBasedVideo() {
    engine::Log::Info("Ads: rewarded video not available");
    return false;
}

}  // namespace game
