/*
 * Times, raises and fades one number. Start takes the lifetime from the animator's clip, notes the
 * full colours and schedules removal; Update works out height and alpha from age alone, so frame
 * rate does not change the path.
 */
#include "game/combat/floating_text.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

using namespace engine;

namespace game {

void FloatingText::SetText(const std::string& text) {
    if (textDamage) textDamage->text = text;
    if (textShadow) textShadow->text = text;
}

void FloatingText::PlaceAtScreenPoint(Vector2 pixels) {
    ui::RectTransform* rect = ui::RectOf(gameObject());
    ui::Canvas* canvas = ui::Canvas::RootOf(gameObject());
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    rect->anchorMin = rect->anchorMax = {0, 0};
    // Pixels divided by the canvas scale give canvas units: at scale 2, pixel 300 becomes 150.
    rect->anchoredPosition = pixels / (scale > 0 ? scale : 1.0f);
}

void FloatingText::Start() {
    if (myAnim) {
        const float length = myAnim->GetCurrentAnimatorStateInfo(0).length;
        if (length > 0) lifetime_ = length;
    }
    for (ui::Text* text : {textShadow, textDamage})
        if (text) faded_.emplace_back(text, text->color);
    engine::Destroy(gameObject(), lifetime_);
}

void FloatingText::Update() {
    age_ += Time::deltaTime;
    const float t = math::Clamp01(age_ / lifetime_);
    // The number rises fast at first and settles; it fades over the last part of its life.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    // Halfway through, eased is 0.75, so the number is already 52.5 of its 70 units up.
    if (riser)
        if (auto* rect = riser->GetComponent<ui::RectTransform>()) rect->anchoredPosition.y = kRise * eased;
    // Zero until t reaches 0.45, then linear: 0.5 at t = 0.725.
    const float fade = math::Clamp01((t - kFadeFrom) / (1.0f - kFadeFrom));
    for (auto& [text, full] : faded_) text->color = Color{full.r, full.g, full.b, full.a * (1.0f - fade)};
}

}  // namespace game
