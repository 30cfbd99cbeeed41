#pragma once
// The scene controller that pays a watched rewarded video: the garage menu (a loot box) or
// the battle HUD (the doubled payout). It sits on the root object of the main camera.
namespace game {

class RewardedAdReceiver {
public:
    virtual ~RewardedAdReceiver() = default;
    virtual void SuccessfullyShowAds() = 0;
};

}  // namespace game
