#pragma once
// A full-screen rewarded ad for another of the maker's games. It plays for kAdSeconds with
// a countdown; only an ad seen to its end reports itself watched. The close button ends it
// at once and pays nothing.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/services/ad_mediation.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class InHouseAd : public engine::Component, public RewardedAdPlayer {
public:
    static constexpr float kAdSeconds = 5.0f;

    // The widgets, set by the layout.
    engine::Weak<engine::GameObject> PanelAd;
    engine::Weak<engine::ui::Text> textAdTitle, textAdPitch, textAdCountdown;

    bool Play(const AdCreative& creative, std::function<void()> watched) override;
    bool playing() const override { return playing_; }
    float remainingSeconds() const { return remaining_; }
    // The close button: an ad not yet seen to its end pays nothing.
    void Close();

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "InHouseAd"; }

protected:
    void Update() override;

private:
    void ShowCountdown();
    void Hide();

    bool playing_ = false;
    float remaining_ = 0;
    std::function<void()> watched_;
};

}  // namespace game
