#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprites.h"
#include "engine/ui/text.h"
#include "game/core/pref_keys.h"
#include "game/garage/block_icons.h"
#include "game/menu/menu_ui.h"
#include "game/progression/prize_sprites.h"
#include "game/progression/reward_every_day.h"
#include "game/scenes/garage_layout_progression.h"
#include "game/scenes/garage_layout_widgets.h"

using namespace engine;

namespace game {

namespace {

constexpr float kCardWidth = 100;
constexpr float kCardHeight = 176;
constexpr float kCardSpacing = 8;
constexpr float kGiftIcon = 60;

std::string SpriteOf(const RewardEveryDay::RewardSet& gift) {
    if (gift.namePlayerPref == keys::plmSelf) return PrizeSprites::kMoney;
    if (gift.namePlayerPref == keys::lb) return PrizeSprites::kLootBox;
    if (gift.namePlayerPref == keys::spaceBlockSelf) return PrizeSprites::kSpace;
    return BlockIcons::SpriteName(gift.namePlayerPref);
}

}  // namespace

void BuildGiftRowLayout(MenuUI& menu, GameObject& menuObject, GameObject* canvas) {
    using namespace layout;
    PrizeSprites::Register();
    LocalizeCaptions(canvas);
    auto* gifts = menuObject.AddComponent<RewardEveryDay>();
    Weak<RewardEveryDay> g(gifts);
    constexpr float kRowWidth = gift_row::kGifts * kCardWidth + (gift_row::kGifts - 1) * kCardSpacing;
    // Across the top, under the name, above the loot-box panel.
    GameObject* panel =
        Panel("PanelRewardEveryDay", canvas, {0.5f, 1}, {0, -56}, {kRowWidth + 40, 252}, {0.5f, 1});
    gifts->PanelRewardEveryDay = panel;
    menu.panels.PanelRewardEveryDay = panel;
    Label("textRewardEveryDayTitle", panel, {0.5f, 1}, {0, -22}, {500, 30},
          Text("text_reward_every_day_title"), 24);
    Weak<GameObject> panelRef(panel);
    Button("ButtonCloseRewardEveryDay", panel, {1, 1}, {-22, -22}, {32, 32}, "✕", [panelRef] {
        if (panelRef) panelRef->SetActive(false);
    });
    for (int i = 0; i < gift_row::kGifts; ++i) {
        const size_t at = static_cast<size_t>(i);
        const RewardEveryDay::RewardSet& gift = gifts->rewardSets[at];
        const float x = -kRowWidth / 2 + kCardWidth / 2 + (kCardWidth + kCardSpacing) * static_cast<float>(i);
        GameObject* card = Panel("Gift_" + std::to_string(i), panel, {0.5f, 0}, {x, 14 + kCardHeight / 2},
                                 {kCardWidth, kCardHeight}, {0.5f, 0.5f}, kCard);
        gifts->textDay[at] = Label("textDay", card, {0.5f, 1}, {0, -16}, {kCardWidth, 24}, "", 17);
        const std::string sprite = SpriteOf(gift);
        ui::Image* icon = Picture("Icon", card, {0.5f, 0.5f}, {0, 22}, {kGiftIcon, kGiftIcon}, sprite);
        icon->preserveAspect = true;
        Label("Amount", card, {0.5f, 0.5f}, {0, -22}, {kCardWidth, 26},
              "×" + std::to_string(gift.numberUnits), 20)
            ->color = kGold;
        ui::Button* receive = Button(
            "ButtonReceive", card, {0.5f, 0}, {0, 24}, {kCardWidth - 12, 36}, "",
            [g, i] {
                if (g) g->ButtonReceive(i);
            },
            "text_btn_receive", kAccent, 16);
        gifts->text_btn_receive[at] = Caption(receive);
        // The cover takes the presses of a gift that is not today's.
        GameObject* cover = Panel("ImageNoise", card, {0.5f, 0.5f}, {0, 0}, {kCardWidth, kCardHeight},
                                  {0.5f, 0.5f}, Color{0.02f, 0.02f, 0.03f, 0.62f});
        ui::Text* mark = Label("Received", cover, {0.5f, 0.5f}, {0, 22}, {kCardWidth, 60}, "✓", 48);
        mark->color = Color{0.35f, 0.9f, 0.4f, 1};
        mark->gameObject()->SetActive(false);
        gifts->ImageNoise[at] = cover;
    }
    panel->SetActive(false);
}

}  // namespace game
