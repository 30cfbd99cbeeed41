#pragma once
// Rewarded video advertisements. Until the mediation layer exists nothing has fill, so a
// request reports "not available" and the caller pays nothing.
namespace game {

class MobileAds {
public:
    // Asks for a rewarded video; false when none can be shown. When one is watched through,
    // the reward goes to the scene controller on the main camera's root (menu or battle HUD).
    static bool ShowRewardBasedVideo();
};

}  // namespace game
