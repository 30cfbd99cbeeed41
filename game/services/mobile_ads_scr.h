#pragma once
// The ads object: one per run, surviving scene changes. It starts the mediation once the
// consent question is answered, asks it for rewarded videos and hands a watched one to the
// scene controller on the main camera's root.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class AdMediation;
class InHouseAd;

class MobileAdsScr : public engine::Component {
public:
    static MobileAdsScr* Current() { return current_; }

    engine::Weak<InHouseAd> player;  // the full-screen ad, set by the layout

    MobileAdsScr();
    ~MobileAdsScr() override;

    void Init();
    bool ShowRewardBasedVideo();
    void SuccessfulShowRewarded();
    bool started() const { return _manager != nullptr; }

    std::string TypeName() const override { return "MobileAdsScr"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline MobileAdsScr* current_ = nullptr;
    std::unique_ptr<AdMediation> _manager;
    int subscription_ = 0;
};

}  // namespace game
