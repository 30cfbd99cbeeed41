/*
 * Builds HUD objects along one path: Widget creates a child and places its rectangle, and the
 * other builders add images, labels and input components to it. Labels, the pedal icon and the bar
 * fill are not raycast targets, which leaves the press to the image on the button's own object.
 * What comes back is the part a caller goes on to use, which for a bar is the inner fill and not
 * the outer object.
 */
#include "game/modes/hud_widgets.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/touch_target.h"
#include "game/vehicle/button_input.h"

using namespace engine;

namespace game::hud {

namespace {
const Color kPedalIcon{0.08f, 0.1f, 0.13f, 0.6f};
constexpr int kPedalGlyphSize = 56;  // reference units, large enough to read under a thumb
}  // namespace

GameObject* Widget(const char* name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    GameObject* obj = GameObject::Create(name, &parent->transform());
    ui::RectOf(obj)->Place(anchor, pos, size);
    return obj;
}

ui::Text* Label(const char* name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                std::string text) {
    auto* label = Widget(name, parent, anchor, pos, size)->AddComponent<ui::Text>();
    label->text = std::move(text);
    label->fontSize = 22;
    label->alignment = ui::TextAnchor::MiddleCenter;
    // The label covers its button, so as a raycast target it could take the press meant for the
    // object below.
    label->raycastTarget = false;
    return label;
}

ButtonInput* HoldButton(const char* name, GameObject* parent, Vector2 anchor, Vector2 pos,
                        const char* caption) {
    GameObject* obj = Widget(name, parent, anchor, pos, {130, 130});
    obj->AddComponent<ui::Image>()->color = Color{1, 1, 1, 0.35f};
    // The icon is a plain square with no picture: dark, so the white glyph on it reads (a
    // white square hid the white caption).
    GameObject* icon = Widget("Icon", obj, {0.5f, 0.5f}, {0, 0}, {90, 90});
    auto* iconImage = icon->AddComponent<ui::Image>();
    iconImage->color = kPedalIcon;
    iconImage->raycastTarget = false;
    // Label has already set size 22; the larger glyph size replaces it here.
    Label("Text", icon, {0.5f, 0.5f}, {0, 0}, {90, 90}, caption)->fontSize = kPedalGlyphSize;
    auto* hold = obj->AddComponent<ButtonInput>();
    hold->iconButton = icon;
    return hold;
}

ui::Button* ClickButton(const char* name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                        const std::string& caption) {
    // Adjusted before anything is built, so the button and its caption share the final size, which
    // may differ from the one asked for.
    size = touch::Size(size);
    GameObject* obj = Widget(name, parent, anchor, pos, size);
    obj->AddComponent<ui::Image>()->color = Color{0.2f, 0.2f, 0.2f, 0.8f};
    Label("Text", obj, {0.5f, 0.5f}, {0, 0}, size, caption);
    return obj->AddComponent<ui::Button>();
}

ui::Image* Bar(const char* name, GameObject* parent, Vector2 pos, Color color) {
    GameObject* back = Widget(name, parent, {0, 1}, pos, {300, 24});
    back->AddComponent<ui::Image>()->color = Color{0, 0, 0, 0.5f};
    // Centred on the back and equal to it in size, so a full bar covers the back.
    auto* fill = Widget("Fill", back, {0.5f, 0.5f}, {0, 0}, {300, 24})->AddComponent<ui::Image>();
    fill->type = ui::ImageType::Filled;
    fill->fillMethod = ui::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    fill->color = color;
    fill->raycastTarget = false;
    return fill;
}

}  // namespace game::hud
