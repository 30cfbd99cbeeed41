#pragma once
// The ads object of the run: MobileAdsScr with its full-screen ad on a canvas of its own,
// drawn over every scene's UI. It survives scene changes.
namespace engine {
class GameObject;
}

namespace game {

class MobileAdsScr;

// Makes the ads object when the run has none yet; returns the one in use.
MobileAdsScr* EnsureRewardedAdObject();

}  // namespace game
