#pragma once
// Rewarded video advertisements, as every scene asks for them. The ads object (MobileAdsScr)
// does the work; without it, or before the player answered the consent question, nothing
// has fill and nothing is paid.
namespace game {

// The consent status the ad service is told (stored as "userConsent" − 0).
enum class ConsentStatus { Undefined = 0, Accepted = 1, Denied = 2 };

class MobileAds {
public:
    // Asks for a rewarded video; false when none can be shown (service not started, no fill,
    // one already playing). When one is watched through, the reward goes to the scene
    // controller on the main camera's root (menu or battle HUD).
    static bool ShowRewardBasedVideo();
    // Starts the ad service once.
    static void Init();
    static bool IsStarted();
    // Kept across scenes; the next ad request honours it.
    static void SetUserConsent(ConsentStatus status);
    static ConsentStatus UserConsent();
    // Back to a fresh run's consent (undefined); tests.
    static void Reset();
};

}  // namespace game
