#pragma once
// The game's own ad mediation: it fills rewarded-video requests with full-screen ads of the
// maker's other games, played by a RewardedAdPlayer, and tells its subscribers when one was
// watched through. The consent status decides whether the choice of ad may look at how the
// player plays; a declined or unanswered consent reads nothing about the player.
#include <functional>
#include <string>
#include <vector>

#include "game/services/mobile_ads.h"

namespace game {

struct AdCreative {
    const char* titleKey;  // text table keys
    const char* pitchKey;
};

class RewardedAdPlayer {
public:
    virtual ~RewardedAdPlayer() = default;
    // Plays the ad; watched runs once if the player sees it to its end. False when busy.
    virtual bool Play(const AdCreative& creative, std::function<void()> watched) = 0;
    virtual bool playing() const = 0;
};

class AdMediation {
public:
    static const std::vector<AdCreative>& Creatives();

    explicit AdMediation(RewardedAdPlayer* player) : player_(player) {}

    int Subscribe(std::function<void()> handler);
    void Unsubscribe(int id);

    // False for no fill (the fill setting is off, no player) or an ad already playing.
    bool ShowRewarded(ConsentStatus consent);
    // The creative for this consent: personalised (by the player's last mode) only when accepted.
    static size_t ChooseCreative(ConsentStatus consent);

private:
    void Completed();

    RewardedAdPlayer* player_;
    std::vector<std::pair<int, std::function<void()>>> handlers_;
    int nextId_ = 1;
};

}  // namespace game
