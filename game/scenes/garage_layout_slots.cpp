/*
 * Builds two garage panels on the canvas, the choice of a vehicle slot and the purchase of block
 * capacity, along with the buttons that open them. Clicks go to the BuildVehicle on the menu's
 * object, which must be there before this runs. In return it is handed the slot labels, while the
 * slot pictures go to a ScreenshotHelper added to the same object. Both panels are filled first
 * and hidden last.
 */
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/touch_target.h"
#include "game/garage/build_vehicle.h"
#include "game/garage/garage_slots.h"
#include "game/garage/screenshot_helper.h"
#include "game/menu/menu_ui.h"
#include "game/menu/widget_kit.h"
#include "game/progression/prize_sprites.h"
#include "game/scenes/garage_layout_progression.h"

using namespace engine;

namespace game {

namespace {
// At 0.9 the picture measures 225 x 193.5 in a slot 256 wide; at 0.8 it measures 200 x 172 in one
// 224 wide.
constexpr float kSlotPictureScale = 0.9f;         // of the picture's native 250 x 215
constexpr float kSlotPictureScaleByTouch = 0.8f;  // inside the narrower slots
}  // namespace

void BuildGarageSlotsLayout(MenuUI& menu, GameObject& menuObject, GameObject* canvas) {
    using namespace widgets;
    // With no BuildVehicle on the object, neither the panels nor their buttons are made.
    BuildVehicle* build = menuObject.GetComponent<BuildVehicle>();
    if (!build) return;
    PrizeSprites::Register();
    // Held weakly by the click handlers, so a click after the component is gone does nothing.
    Weak<BuildVehicle> b(build);
    auto* helper = menuObject.AddComponent<ScreenshotHelper>();
    helper->emptyGarage = PrizeSprites::kEmptyGarage;

    Button(
        "ButtonGarage", canvas, {0, 1}, {menu_column::X(0), menu_column::Y(0)},
        {menu_column::kWidth, menu_column::kHeight}, Key("text_garage_button"),
        [b] {
            if (b) b->SetActiveGarage();
        },
        "textGarageButton");

    // By touch narrower slots in the free area, and room above them for the grown close button.
    const bool byTouch = touch::Layout();
    // Slots 0 to 2 fit both ways: 270 + 128 = 398 of the panel's half width 415, by touch 234 +
    // 112 = 346 of 360. The touch panel's 720 x 380 also stays within touch_area's 740 x 420.
    const Vector2 slotSize = byTouch ? Vector2{224, 260} : Vector2{256, 260};
    const float slotStep = byTouch ? 234 : 270;
    const float slotY = byTouch ? -45 : -20;
    const float pictureScale = byTouch ? kSlotPictureScaleByTouch : kSlotPictureScale;
    GameObject* panel = byTouch ? Panel("PanelGarage", canvas, {0.5f, 0.5f},
                                        {touch_area::kCentreX, touch_area::kCentreY}, {720, 380})
                                : Panel("PanelGarage", canvas, {0.5f, 0.5f}, {0, 30}, {830, 330});
    Label("textGarageTitle", panel, {0.5f, 1}, {0, -24}, {600, 34}, Key("text_garage_title"), 26);
    const float closeInset = touch::Pick(24, touch_area::kCloseInset);
    // The cross makes the same call as the opening button, so showing and hiding are both left to
    // BuildVehicle.
    Button("ButtonCloseGarage", panel, {1, 1}, {-closeInset, -closeInset}, {36, 36}, "✕", [b] {
        if (b) b->SetActiveGarage();
    });
    for (int slot = 0; slot < GarageSlots::kSlots; ++slot) {
        // Slot 1 is the middle one: slots 0, 1 and 2 stand at -270, 0 and 270.
        const float x = slotStep * static_cast<float>(slot - 1);
        ui::Button* button = Button(
            "ButtonPlace_" + std::to_string(slot), panel, {0.5f, 0.5f}, {x, slotY}, slotSize, "",
            [b, slot] {
                if (b) b->ChooseSlot(slot);
            },
            "text_place", kCard, 18);
        // The label sits under the picture.
        ui::Text* label = Caption(button);
        ui::RectOf(label->gameObject())->Place({0.5f, 0}, {0, 22}, {slotSize.x - 16, 36});
        build->slots().refs.text_place[static_cast<size_t>(slot)] = label;
        ui::Image* picture = Picture("iconGarage", button->gameObject(), {0.5f, 1}, {0, -104}, {250, 215},
                                     PrizeSprites::kEmptyGarage);
        picture->transform()->SetLocalScale({pictureScale, pictureScale, 1});
        helper->iconGarage[static_cast<size_t>(slot)] = picture;
    }
    panel->SetActive(false);

    // Capacity: a "+" beside the block count opens the panel.
    if (GameObject* figures = menu.figures().panel()) {
        // -165 is the height of the block count, the last row BuildFigures makes, so a change to
        // the rows there must be repeated here.
        Button(
            "ButtonAddSpace", figures, {1, 1}, {touch::Pick(20, 6 + touch::kTarget / 2), -165}, {30, 28}, "+",
            [b] {
                if (b) b->OpenCapacityPanel();
            },
            "Text", kAccent, 22);
    }
    GameObject* space = Panel("PanelAddSpaceBlock", canvas, {0.5f, 0.5f}, {0, 30}, {440, 240});
    Label("textAddSpaceTitle", space, {0.5f, 1}, {0, -26}, {380, 34}, Key("text_add_space_title"), 26);
    Label("textAddSpaceInfo", space, {0.5f, 1}, {0, -68}, {400, 30}, Key("text_add_space_info"), 18);
    Picture("iconAddSpace", space, {0.5f, 0.5f}, {-120, -10}, {64, 64}, PrizeSprites::kSpace);
    Label("textPriceAddSpace", space, {0.5f, 0.5f}, {30, -10}, {200, 40}, "", 30)->color = kGold;
    Button(
        "ButtonBuySpace", space, {0.5f, 0}, {0, 40}, {200, 52}, Key("text_btn_buy"),
        [b] {
            if (b) b->BuyCapacity();
        },
        "Text", kAccent, 22);
    // Closing needs the panel alone, so this handler holds the panel and not BuildVehicle.
    Weak<GameObject> spaceRef(space);
    Button("ButtonCloseAddSpace", space, {1, 1}, {-24, -24}, {36, 36}, "✕", [spaceRef] {
        if (spaceRef) spaceRef->SetActive(false);
    });
    space->SetActive(false);
}

}  // namespace game
