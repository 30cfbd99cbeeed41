/*
 * Shows a palette button's icon and owned count, and passes a press on to the build controller.
 * The button relies on the order of its children: the first carries the icon, the second the count
 * text. The count comes from the store, so CheckNumberBlock has to be called again after the stock
 * changes.
 */
#include "game/garage/button_block.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/player_prefs_safe.h"
#include "game/garage/build_vehicle.h"
#include "game/menu/menu_ui.h"

namespace game {

void ButtonBlock::Start() {
    if (transform()->childCount() > 0) {
        engine::GameObject* iconObject = transform()->GetChild(0)->gameObject();
        if (auto* icon = iconObject->GetComponent<engine::ui::Image>()) {
            icon->sprite = spriteBlock;
            // The sprite is assigned first because the native size comes from it. Scaling is
            // skipped when that size could not be set, so the existing size is not shrunk.
            if (icon->SetNativeSize()) {
                engine::ui::RectTransform* rect = engine::ui::RectOf(iconObject);
                rect->sizeDelta *= kIconScale;
            }
        }
    }
    CheckNumberBlock();
}

void ButtonBlock::CheckNumberBlock() {
    int count = PlayerPrefsSafe::GetInt(nameBlock);
    if (count < 0) {
        PlayerPrefsSafe::SetInt(nameBlock, 0);
        count = 0;
    }
    // The field is updated even when the button has no second child to show the number.
    numberBlock = count;
    if (transform()->childCount() > 1)
        if (auto* text = transform()->GetChild(1)->gameObject()->GetComponent<engine::ui::Text>())
            text->text = std::to_string(count);
}

void ButtonBlock::OnPointerDown(engine::ui::PointerEventData&) {
    // The build controller shares the menu's object.
    BuildVehicle* build = MenuUI::Current() ? MenuUI::Current()->GetComponent<BuildVehicle>() : nullptr;
    // Without a current menu or a build controller on it, the press is ignored.
    if (!build) return;
    build->SelectBlock(this, nameBlock, spriteBlock);
}

void ButtonBlock::Inspect(engine::Inspector& out) const {
    out.Field("nameBlock", nameBlock);
    out.Field("typeBlock", static_cast<int>(typeBlock.blockType));
    out.Field("numberBlock", static_cast<int>(numberBlock));
}

}  // namespace game
