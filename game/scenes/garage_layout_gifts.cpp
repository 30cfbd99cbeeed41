/*
 * Builds the row of daily gifts as one hidden panel with a card for each entry of RewardEveryDay's
 * rewardSets. Icon and amount are read from the entry once, during the build, while the day text,
 * the receive caption and the cover are stored in arrays under the gift's index for the component
 * to change later. A press on a card sends that same index to ReceiveGift. One of two sets of
 * measures, desktop or touch, shapes the whole row.
 */
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprites.h"
#include "engine/ui/text.h"
#include "game/core/pref_keys.h"
#include "game/core/touch_target.h"
#include "game/garage/block_icons.h"
#include "game/menu/menu_ui.h"
#include "game/menu/widget_kit.h"
#include "game/progression/prize_sprites.h"
#include "game/progression/reward_every_day.h"
#include "game/scenes/garage_layout_progression.h"

using namespace engine;

namespace game {

namespace {

// By touch the cards are narrower, so the row fits the free area, and taller, for the
// grown receive button under the icon and amount.
struct CardLook {
    // Card measures in canvas units. iconY and amountY are offsets from the card's middle, buttonY
    // from its bottom edge; panelHeight must hold the card, the 14 units below it and the title
    // above.
    float width, height, spacing, icon, iconY, amountY, buttonY, panelHeight;
};
constexpr CardLook kDesktopCard{100, 176, 8, 60, 22, -22, 24, 252};
// The button's centre lies half a touch target plus 4 above the card's bottom, so a button grown
// to kTarget still ends 4 units inside the card.
constexpr CardLook kTouchCard{94, 200, 6, 52, 36, -8, 4 + touch::kTarget / 2, 300};

// Picks the icon by the preference key the gift pays into. Money, loot boxes and space have their
// own pictures; any other key is taken as a block's name, so a new kind of gift that is not a
// block needs its own case here.
std::string SpriteOf(const RewardEveryDay::RewardSet& gift) {
    if (gift.namePlayerPref == keys::plmSelf) return PrizeSprites::kMoney;
    if (gift.namePlayerPref == keys::lb) return PrizeSprites::kLootBox;
    if (gift.namePlayerPref == keys::spaceBlockSelf) return PrizeSprites::kSpace;
    return BlockIcons::SpriteName(gift.namePlayerPref);
}

}  // namespace

void BuildGiftRowLayout(GameObject& menuObject, GameObject* canvas) {
    using namespace widgets;
    PrizeSprites::Register();
    auto* gifts = menuObject.AddComponent<RewardEveryDay>();
    Weak<RewardEveryDay> g(gifts);
    const bool byTouch = touch::Layout();
    const CardLook look = byTouch ? kTouchCard : kDesktopCard;
    const float cardWidth = look.width;
    const float cardHeight = look.height;
    // Cards plus the gaps between them, one gap fewer than cards. Three desktop cards, for
    // example, would take 3 * 100 + 2 * 8 = 316.
    const float rowWidth = gift_row::kGifts * cardWidth + (gift_row::kGifts - 1) * look.spacing;
    // Across the top, under the name, above the loot-box panel; by touch under the top bar in
    // the free area.
    GameObject* panel = Panel("PanelRewardEveryDay", canvas, {0.5f, 1},
                              {byTouch ? touch_area::kCentreX : 0, byTouch ? -touch_area::kTop : -56},
                              {rowWidth + 40, look.panelHeight}, {0.5f, 1});
    gifts->PanelRewardEveryDay = panel;
    Label("textRewardEveryDayTitle", panel, {0.5f, 1}, {0, -22}, {500, 30},
          Key("text_reward_every_day_title"), 24);
    Weak<GameObject> panelRef(panel);
    const float closeInset = touch::Pick(22, touch_area::kCloseInset);
    // Closing only hides the panel and does not go through RewardEveryDay.
    Button("ButtonCloseRewardEveryDay", panel, {1, 1}, {-closeInset, -closeInset}, {32, 32}, "✕", [panelRef] {
        if (panelRef) panelRef->SetActive(false);
    });
    for (int i = 0; i < gift_row::kGifts; ++i) {
        const size_t at = static_cast<size_t>(i);
        // Read right after the component is added, so rewardSets must already be filled at that
        // point, with at least kGifts entries.
        const RewardEveryDay::RewardSet& gift = gifts->rewardSets[at];
        // Centres the row on the panel's middle: the first card lies half a card in from the left
        // end, and each next one a card and a gap further. With the three desktop cards above, the
        // centres are -108, 0 and 108.
        const float x = -rowWidth / 2 + cardWidth / 2 + (cardWidth + look.spacing) * static_cast<float>(i);
        GameObject* card = Panel("Gift_" + std::to_string(i), panel, {0.5f, 0}, {x, 14 + cardHeight / 2},
                                 {cardWidth, cardHeight}, {0.5f, 0.5f}, kCard);
        gifts->textDay[at] = Label("textDay", card, {0.5f, 1}, {0, -16}, {cardWidth, 24}, "", 17);
        const std::string sprite = SpriteOf(gift);
        ui::Image* icon =
            Picture("Icon", card, {0.5f, 0.5f}, {0, look.iconY}, {look.icon, look.icon}, sprite);
        icon->preserveAspect = true;
        Label("Amount", card, {0.5f, 0.5f}, {0, look.amountY}, {cardWidth, 26},
              "×" + std::to_string(gift.numberUnits), 20)
            ->color = kGold;
        ui::Button* receive = Button(
            "ButtonReceive", card, {0.5f, 0}, {0, look.buttonY}, {cardWidth - 12, 36}, "",
            [g, i] {
                if (g) g->ReceiveGift(i);
            },
            "text_btn_receive", kAccent, 16);
        gifts->text_btn_receive[at] = Caption(receive);
        // The cover takes the presses of a gift that is not today's.
        GameObject* cover = Panel("ImageNoise", card, {0.5f, 0.5f}, {0, 0}, {cardWidth, cardHeight},
                                  {0.5f, 0.5f}, Color{0.02f, 0.02f, 0.03f, 0.62f});
        // The tick is a child of the cover, so it can only be seen while the cover is active too.
        ui::Text* mark = Label("Received", cover, {0.5f, 0.5f}, {0, 22}, {cardWidth, 60}, "✓", 48);
        mark->color = Color{0.35f, 0.9f, 0.4f, 1};
        mark->gameObject()->SetActive(false);
        gifts->ImageNoise[at] = cover;
    }
    // Hidden last; RewardEveryDay holds the panel and can show it.
    panel->SetActive(false);
}

}  // namespace game
