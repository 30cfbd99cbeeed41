// The battle HUD's weapon controls: the auto-fire button with its panel of per-kind switches,
// the auto-battle switch and the screen-effects switch.
#include <array>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/menu/widget_kit.h"
#include "game/modes/ui_element.h"

using namespace engine;

namespace game {

namespace {
constexpr Vector2 kButtonSize{90, 90};
constexpr float kSwitchSpacing = 8;

struct KindSwitch {
    const char* name;
    const char* textKey;
};
// Child order is the order the auto-fire panel counts the kinds in.
constexpr std::array<KindSwitch, 4> kSwitches{{
    {"ButtonMachine", "text_weapon_machine"},
    {"ButtonSniper", "text_weapon_sniper"},
    {"ButtonRocket", "text_weapon_rocket"},
    {"ButtonGrenade", "text_weapon_grenade"},
}};

constexpr int kCaptionSize = 16;  // two short words fit a 90 px button

// A button whose caption is the text of a key, filled once the scene's language is chosen.
ui::Button* SmallButton(const char* name, GameObject* parent, Vector2 anchor, Vector2 pos,
                        const char* textKey) {
    return widgets::Button(name, parent, anchor, pos, kButtonSize, widgets::Key(textKey), {}, "Text",
                           widgets::kButton, kCaptionSize);
}

template <class Handler>
void Bind(ui::Button* button, UIelement& hud, Handler handler) {
    Weak<UIelement> self(&hud);
    button->onClick.AddListener([self, handler] {
        if (UIelement* h = self.get()) handler(*h);
    });
}
}  // namespace

void UIelement::BuildWeaponControls(GameObject& canvasObj) {
    GameObject* canvas = &canvasObj;
    UIelement& hud = *this;
    ui::Button* autoFire = SmallButton("ButtonAutoFire", canvas, {1, 1}, {-60, -160}, "text_auto_fire");
    ButtonAutoFire = autoFire;
    Bind(autoFire, hud, [](UIelement& h) { h.ToggleAutoFirePanel(); });

    GameObject* panel = GameObject::Create("PanelActiveGun", &canvas->transform());
    ui::RectOf(panel)->Place({1, 1}, {-115, -160}, {kButtonSize.x * 4 + kSwitchSpacing * 4, kButtonSize.y},
                             {1, 0.5f});
    panel->AddComponent<ui::Image>()->color = Color{0, 0, 0, 0.4f};
    auto* row = panel->AddComponent<ui::HorizontalLayoutGroup>();
    row->spacing = kSwitchSpacing;
    for (size_t kind = 0; kind < kSwitches.size(); ++kind) {
        ui::Button* b = SmallButton(kSwitches[kind].name, panel, {0, 0.5f}, {0, 0}, kSwitches[kind].textKey);
        const auto weaponKind = static_cast<WeaponKind>(kind);
        Bind(b, hud, [weaponKind](UIelement& h) { h.ToggleAutoFire(weaponKind); });
    }
    panel->SetActive(false);
    PanelActiveGun = panel;

    ui::Button* onAI = SmallButton("buttonOnAI", canvas, {1, 1}, {-60, -260}, "text_button_auto_battle");
    onAI->gameObject()->GetComponent<ui::Image>()->color = Color{1, 1, 1, 1};
    // Dark text: the button itself turns white or green.
    if (auto* label = onAI->gameObject()->GetComponentInChildren<ui::Text>())
        label->color = Color{0, 0, 0, 1};
    buttonOnAI = onAI;
    Bind(onAI, hud, [](UIelement& h) { h.OnAIVehicle(); });

    // Left of the auto-battle switch rather than under it: a wide phone's screen is too short
    // for a fourth button above the nitro pedal.
    ui::Button* effects = SmallButton("ButtonPostEffect", canvas, {1, 1}, {-160, -260}, "text_post_effects");
    Bind(effects, hud, [](UIelement& h) { h.EnablePostEffect(); });
}

}  // namespace game
