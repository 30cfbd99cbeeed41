/*
 * Builds the loot box button with its count badge, and the panel where a box is opened: the box
 * picture, the strip of prizes with its markers and scrollbar, and the open, take and close
 * buttons. The widgets are handed to LootBox, which lives on the menu object, and the buttons call
 * back into it through a weak reference. The strip, the take button and the panel itself start
 * inactive, leaving the box and the open button as the panel's first view.
 */
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/animator.h"
#include "engine/ui/animator_state_color.h"
#include "engine/ui/button.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "game/menu/menu_ui.h"
#include "game/menu/widget_kit.h"
#include "game/progression/loot_box.h"
#include "game/progression/prize_sprites.h"
#include "game/scenes/garage_layout_progression.h"

using namespace engine;

namespace game {

namespace {
constexpr float kViewWidth = 660;
constexpr float kItemWidth = 140;
constexpr float kItemHeight = 160;
constexpr float kItemSpacing = 10;
// Length of the "ImageLootBox" state below, so it also sets how long the box stays gold before it
// returns to "Idle".
constexpr float kOpeningSeconds = 2.0f;  // the box shakes while the strip is made
}  // namespace

void BuildLootBoxLayout(MenuUI& menu, GameObject& menuObject, GameObject* canvas) {
    using namespace widgets;
    // Registered before the pictures below ask for PrizeSprites names.
    PrizeSprites::Register();
    auto* loot = menuObject.AddComponent<LootBox>();
    Weak<LootBox> l(loot);
    loot->moneySprite = PrizeSprites::kMoney;
    loot->spaceSprite = PrizeSprites::kSpace;
    loot->lootSprite = PrizeSprites::kLootBox;
    // The same constant goes to the layout group of the strip, so the component and the layout
    // agree on the step from item to item: 140 + 10 = 150 units.
    loot->spacing = kItemSpacing;
    // Takes the block list from the menu's build object, so that object must be there before this
    // layout is built.
    loot->PanelBlock = menu.build().blockList();
    // A paid free reward makes LootBox check its boxes again. The menu keeps this callback, so it
    // holds the component weakly and does nothing once it is gone.
    menu.OnFreeRewardPaid([l] {
        if (l) l->CheckLootBox();
    });

    ui::Button* open = Button(
        "ButtonLootBox", canvas, {0, 1}, {menu_column::X(2), menu_column::Y(2)},
        {menu_column::kWidth, menu_column::kHeight}, Key("text_loot_box_button"),
        [l] {
            if (l) l->OpenPanel();
        },
        "textLootBoxButton");
    Caption(open)->alignment = ui::TextAnchor::MiddleLeft;
    ui::RectOf(Caption(open)->gameObject())->Stretch(14, 0, 0, 0);
    GameObject* badge =
        Panel("Badge", open->gameObject(), {1, 1}, {4, 6}, {26, 20}, {1, 1}, Color{0.75f, 0.2f, 0.15f, 1});
    loot->TextButtonLootBox = Label("TextButtonLootBox", badge, {0.5f, 0.5f}, {0, 0}, {26, 20}, "0", 14);
    loot->ButtonLootBox = open->gameObject();

    // Above the palette strip, under the gift row; by touch in the free area, a little taller
    // for the grown buttons.
    const bool byTouch = touch::Layout();
    // The two variants hang differently: by touch the panel is placed by its middle in the free
    // area, on the desktop its bottom edge is fixed 92 units above the canvas's, so extra height
    // there grows upwards.
    GameObject* panel = byTouch ? Panel("PanelLootBox", canvas, {0.5f, 0.5f},
                                        {touch_area::kCentreX, touch_area::kCentreY}, {700, 352})
                                : Panel("PanelLootBox", canvas, {0.5f, 0}, {0, 92}, {700, 312}, {0.5f, 0});
    loot->PanelLootBox = panel;
    Label("textLootBoxTitle", panel, {0.5f, 1}, {0, -24}, {400, 34}, Key("text_loot_box_title"), 26);
    Picture("iconBoxCount", panel, {0, 1}, {36, -24}, {28, 28}, PrizeSprites::kLootBox);
    loot->TextNumLootBox =
        Label("TextNumLootBox", panel, {0, 1}, {80, -24}, {60, 30}, "0", 22, ui::TextAnchor::MiddleLeft);

    ui::Image* box = Picture("IconBox", panel, {0.5f, 0.5f}, {0, 10}, {128, 128}, PrizeSprites::kLootBox);
    auto* anim = box->gameObject()->AddComponent<ui::Animator>();
    anim->AddState("Idle", 1, true);
    anim->AddState("ImageLootBox", kOpeningSeconds);
    // Brings the box back to "Idle" by itself, with no trigger named; without this the picture
    // would stay in the opening state.
    anim->AddTransition({"ImageLootBox", "Idle", "", "", true, true});
    anim->SetDefaultState("Idle");
    auto* glow = box->gameObject()->AddComponent<ui::AnimatorStateColor>();
    // Only "Idle" has a colour of its own. Any other state falls to otherStates, so the opening
    // state turns the picture gold, and a state added later would too.
    glow->stateColors["Idle"] = Color::White();
    glow->otherStates = kGold;
    loot->IconBox = box->gameObject();
    loot->IconBoxAnimator = anim;

    // The strip: a masked view, the items in a row, the marker over the middle.
    GameObject* view = Panel("ScrollView", panel, {0.5f, 0.5f}, {0, byTouch ? 4.0f : 14.0f},
                             {kViewWidth, kItemHeight + 12}, {0.5f, 0.5f}, Color{0.02f, 0.03f, 0.04f, 0.95f});
    // Cuts the strip off at the view's edges: 660 units show four items and part of a fifth, the
    // rest waits outside.
    view->AddComponent<ui::RectMask>();
    // Anchor and pivot are both at the left middle, so a wider strip grows to the right and its
    // start stays at the view's left edge while the position is zero.
    GameObject* content = Node("ContentLoot", view, {0, 0.5f}, {0, 0}, {kItemWidth, kItemHeight}, {0, 0.5f});
    auto* row = content->AddComponent<ui::HorizontalLayoutGroup>();
    row->spacing = kItemSpacing;
    row->childAlignment = ui::TextAnchor::MiddleLeft;
    // One item is made here, with an empty picture and text. Its children are told apart by the
    // names "Image" and "Text".
    GameObject* item =
        Panel("LootItem", content, {0, 0.5f}, {0, 0}, {kItemWidth, kItemHeight}, {0.5f, 0.5f}, kCard);
    Picture("Image", item, {0.5f, 0.5f}, {0, 12}, {96, 96}, "");
    Label("Text", item, {0.5f, 0}, {0, 18}, {kItemWidth, 28}, "", 22)->color = kGold;
    loot->ContentLoot = ui::RectOf(content);
    // The markers lie above and below the items: 160 / 2 + 3 = 83 from the middle, and 6 thick, so
    // they cover 80 to 86 and end exactly at the edge of the 172-unit view. A change of the view's
    // height or the marker's thickness needs this offset changed too.
    for (float y : {kItemHeight / 2 + 3.0f, -kItemHeight / 2 - 3.0f})
        Panel("Marker", view, {0.5f, 0.5f}, {0, y}, {kItemWidth + 6, 6}, {0.5f, 0.5f}, kGold)
            ->GetComponent<ui::Image>()
            ->raycastTarget = false;
    // Inactive until a strip is to be shown; it shares the panel's middle with the box picture and
    // would cover it.
    view->SetActive(false);
    loot->ScrollView = view;
    // Kept just under the strip. On the desktop the view ends at 14 - 86 = -72 and the bar begins
    // at -80; by touch these are -82 and -86.
    GameObject* barObj = Panel("ScrollbarChange", panel, {0.5f, 0.5f}, {0, byTouch ? -90.0f : -84.0f},
                               {kViewWidth, 8}, {0.5f, 0.5f}, Color{0.03f, 0.04f, 0.05f, 0.9f});
    GameObject* handle = Panel("Handle", barObj, {0, 0.5f}, {0, 0}, {40, 8}, {0, 0.5f}, kGold);
    auto* bar = barObj->AddComponent<ui::Scrollbar>();
    bar->handleRect = ui::RectOf(handle);
    // The bar only displays a position; the player cannot drag it.
    bar->interactable = false;
    bar->SetSize(0.1f);
    loot->ScrollbarChange = bar;

    ui::Button* openBox = Button(
        "ButtonOpenBox", panel, {0.5f, 0}, {0, 40}, {220, 54}, Key("text_btn_open_box"),
        [l] {
            if (l) l->OpenLootBox();
        },
        "Text", kAccent, 24);
    loot->ButtonOpenBox = openBox->gameObject();
    // Has the same place and size as the open button, so the two must not be active together; this
    // one starts hidden.
    ui::Button* take = Button(
        "ButtonGetLoot", panel, {0.5f, 0}, {0, 40}, {220, 54}, Key("text_btn_get_loot"),
        [l] {
            if (l) l->GetLoot();
        },
        "Text", kAccent, 24);
    take->gameObject()->SetActive(false);
    loot->ButtonGetLoot = take->gameObject();
    const float closeInset = touch::Pick(24, touch_area::kCloseInset);
    // Closes through LootBox rather than hiding the panel directly, and is stored there so that
    // the component can reach the button.
    ui::Button* close = Button("ButtonClose", panel, {1, 1}, {-closeInset, -closeInset}, {36, 36}, "✕", [l] {
        if (l) l->ClosePanel();
    });
    loot->ButtonClose = close->gameObject();
    panel->SetActive(false);
}

}  // namespace game
