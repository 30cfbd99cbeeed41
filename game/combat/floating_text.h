#pragma once
// A damage number rising from a hit and fading; removes itself when its animation ends.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine::ui {
class Animator;
class Text;
}  // namespace engine::ui

namespace game {

class FloatingText : public engine::Component {
public:
    static constexpr const char* kClip = "PopUp";
    static constexpr float kClipLength = 1.0f;        // seconds the number stays
    static constexpr float kRise = 70.0f;             // canvas units over the whole clip
    static constexpr float kFadeFrom = 0.45f;         // share of the clip before it starts fading
    static constexpr float kFallbackLifetime = 1.0f;  // seconds, without an animation to time it

    engine::ui::Animator* myAnim = nullptr;
    engine::ui::Text* textDamage = nullptr;
    engine::ui::Text* textShadow = nullptr;  // dark copy behind the number, so it reads on sky and sand
    engine::GameObject* riser = nullptr;     // holds the texts; moves up while the object stays put

    void SetText(const std::string& text);
    // Puts the number at a screen point (pixels, origin bottom-left) of the canvas it hangs
    // under; call it after attaching the object to the canvas.
    void PlaceAtScreenPoint(engine::Vector2 pixels);

    std::string TypeName() const override { return "FloatingText"; }

protected:
    void Start() override;
    void Update() override;

private:
    float age_ = 0;
    float lifetime_ = kFallbackLifetime;
    std::vector<std::pair<engine::ui::Text*, engine::Color>> faded_;  // each text and its full colour
};

}  // namespace game
