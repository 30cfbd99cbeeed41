// The battle HUD's result widgets: the result panel with the three counts and the verdict,
// the money panel with the double-reward button, and the aim mark over the weapon target.
#include <array>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/touch_target.h"
#include "game/menu/widget_kit.h"
#include "game/modes/ui_element.h"

using namespace engine;

namespace game {

namespace {
constexpr float kRowHeight = 40;
constexpr float kPanelWidth = 460;
constexpr int kFont = 24;

ui::Text* Row(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
              const widgets::Words& words, ui::TextAnchor align = ui::TextAnchor::MiddleLeft) {
    // Anchored to the parent's centre, so row positions are offsets from the middle of the panel.
    return widgets::Label(name, parent, {0.5f, 0.5f}, pos, size, words, kFont, align);
}
}  // namespace

// Builds every widget once and stores it in the HUD's fields, leaving the panels hidden. Counts
// and money share one index, so entry i of each array belongs to caption i.
void UIelement::BuildResultPanels(GameObject& canvas) {
    const std::array<const char*, 3> captionKeys{"textDestroyed", "textDamage", "textShotDownBlocks"};
    const std::array<const char*, 3> english{"Destroyed", "Damage", "Blocks shot down"};

    GameObject* result =
        widgets::Panel("PanelDestroyEnemy", &canvas, {0.5f, 0.5f}, {0, 60}, {kPanelWidth, 200});
    for (size_t i = 0; i < captionKeys.size(); ++i) {
        // Rows run downwards from above the centre: y is 40, 0 and -40 for i = 0, 1 and 2. The
        // money loop repeats the formula, and both must change together to keep each sum beside
        // its count.
        const float y = kRowHeight - kRowHeight * static_cast<float>(i);
        Row(captionKeys[i], result, {-90, y}, {260, kRowHeight}, widgets::Key(captionKeys[i], english[i]));
        // The columns meet without overlapping: the caption spans -220 to 40, the count 40 to 130
        // and the money 130 to 230, which is the panel's right edge.
        TextDamageNumber[i] = Row("TextDamageNumber_" + std::to_string(i), result, {85, y}, {90, kRowHeight},
                                  "0", ui::TextAnchor::MiddleRight);
    }
    textResult = Row("TextResult", result, {0, 78}, {kPanelWidth - 20, 40}, "", ui::TextAnchor::MiddleCenter);
    textResult->fontSize = 32;

    // Money per category beside its count; shown once the battle pays.
    GameObject* money = widgets::Node("PanelMoney", result, {0.5f, 0.5f}, {0, 0}, {kPanelWidth, 200});
    for (size_t i = 0; i < captionKeys.size(); ++i) {
        const float y = kRowHeight - kRowHeight * static_cast<float>(i);
        TextDamageMoney[i] = Row("TextDamageMoney_" + std::to_string(i), money, {180, y}, {100, kRowHeight},
                                 "0$", ui::TextAnchor::MiddleRight);
    }
    // The panel's lower edge is at -100, so a centre at -125 hangs the button over that edge,
    // clear of the last row.
    GameObject* reward = widgets::Panel("Button2xMoney", money, {0.5f, 0.5f}, {0, -125},
                                        touch::Size({300, 60}), {0.5f, 0.5f}, widgets::kAccent);
    textButton2xMoney =
        Row("textButton2xMoney", reward, {0, 8}, {300, 36}, "2x (0$)", ui::TextAnchor::MiddleCenter);
    widgets::Label("text_watch_ads", reward, {0.5f, 0.5f}, {0, -18}, {300, 22},
                   widgets::Key("text_watch_ads", "Watch a video"), 16);
    // The click handler holds the HUD weakly, so a click after the HUD is gone does nothing.
    Weak<UIelement> self(this);
    reward->AddComponent<ui::Button>()->onClick.AddListener([self] {
        if (self) self->ShowAdsTakeMoney();
    });
    // The three are nested, so the reward button is visible only when it, the money panel and the
    // result panel are all active.
    reward->SetActive(false);
    money->SetActive(false);
    result->SetActive(false);
    PanelDestroyEnemy = result;
    PanelMoney = money;

    // The aim mark waits off screen until the player's weapons have a target.
    GameObject* aim = widgets::Node("AimImage", &canvas, {0, 0}, {-100, -100}, {56, 56});
    auto* mark = aim->AddComponent<ui::Image>();
    mark->color = Color{1, 0.2f, 0.2f, 0.8f};
    // The mark lies over the scene and must not catch clicks or touches meant for what is beneath
    // it.
    mark->raycastTarget = false;
    AimImage = mark;
}

}  // namespace game
