#pragma once
// The rating prompt: after a number of garage visits it asks for stars; four or five stars
// (or a submit without a star) lead to the store page, fewer close it for good. Only the visit
// that opens a session counts: a player back from a battle is never asked.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class RateUs : public engine::Component {
public:
    static constexpr int kNever = 99;        // "RateUs" once answered
    static constexpr int kLaterVisits = 10;  // visits the later button waits
    static constexpr int kNoStar = 5;        // click_stars before any press
    static constexpr float kStarsPerSecond = 10.0f;
    static constexpr float kFillPerStar = 0.2f;

    std::string url_game_rate_us_ios;  // the store page on platforms other than Android
    engine::Weak<engine::GameObject> PanelRateUs;
    engine::Weak<engine::ui::Image> Image_star_fill;
    engine::Weak<engine::ui::Text> text_thank_you;  // shown once a star is pressed
    int RateUs_true = 0;
    int click_stars = kNoStar;
    float stars_temp = 0;

    // Star buttons, 0–4.
    void button_rate(int id_button);
    // 0 submit, 1 later, 99 open the store page.
    void button_rate_ok(int id_button);
    // The address the store link opens here.
    std::string StorePageUrl() const;
    // The next garage visit opens a session again (a new run of the game; tests).
    static void BeginSession();

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "RateUs"; }

protected:
    void Start() override;
    void Update() override;

private:
    static bool sessionOpened_;
    void OpenStorePage();
    void HidePanel();
};

}  // namespace game
