/*
 * Copies the texts held in Localization's static fields into the widgets of the current scene.
 * ChangeLang first refreshes the LocalizedText captions, which look up their own keys, then takes
 * the garage or the battle branch by sceneGarage. The static fields must already be filled for
 * this scene, as Localization::SelectLang does before it calls ChangeLang.
 */
#include "game/menu/change_language.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/garage/build_vehicle.h"
#include "game/menu/localization.h"
#include "game/menu/localized_text.h"
#include "game/menu/menu_ui.h"
#include "game/modes/ui_element.h"

namespace game {

namespace {
// An unset widget reference is skipped, so a scene may lack some of these captions.
void Put(const engine::Weak<engine::ui::Text>& widget, const std::string& text) {
    if (engine::ui::Text* t = widget.get()) t->text = text;
}
}  // namespace

void ChangeLanguage::ChangeLang() {
    if (engine::World* world = gameObject()->world()) LocalizedText::RefreshAll(*world);
    if (sceneGarage) {
        if (!menuUI) menuUI = MenuUI::OnMainCamera();
        // MenuUI::scr serves when the main camera's root carries no menu; whichever is found is
        // kept for later calls.
        if (!menuUI) menuUI = MenuUI::scr;
        if (MenuUI* menu = menuUI.get()) {
            WriteGarage(*menu);
            // The slot buttons' labels are made from the table with prices in them.
            if (auto* build = menu->GetComponent<BuildVehicle>()) build->slots().RefreshLabels();
        }
        return;
    }
    if (!uIelement) uIelement = UIelement::OfMainCamera();
    if (UIelement* hud = uIelement.get()) {
        using L = Localization;
        Put(hud->text_btn_resume, L::text_btn_resume);
        Put(hud->text_btn_exit, L::text_btn_exit);
        Put(hud->textDestroyed, L::textDestroyed);
        Put(hud->textDamage, L::textDamage);
        Put(hud->textShotDownBlocks, L::textShotDownBlocks);
        Put(hud->text_btn_toGarage, L::text_btn_toGarage);
        Put(hud->text_watch_ads, L::text_watch_ads);
    }
}

void ChangeLanguage::WriteGarage(MenuUI& menu) {
    using L = Localization;
    Put(menu.text_btn_play, L::btn_play);
    Put(menu.text_type_game, L::text_type_game);
    Put(menu.text_btn_back, "< " + L::text_btn_back);
    Put(menu.text_btn_name_back, L::text_btn_back);
    Put(menu.textRestriction, L::textRestriction);
    Put(menu.text_Placeholder, L::text_Placeholder);
    Put(menu.text_btn_save, L::text_btn_save);
    Put(menu.text_load, L::text_load + " ...");
    // With no live Localization the name falls back to entry 0, "English".
    Put(menu.textLanguage, L::localization ? L::localization->GetNameLang() : L::langsName[0]);
    // This caption joins a translated word with a number, so the menu rebuilds it from the count
    // it remembers.
    menu.RefreshFreeCounter();
}

}  // namespace game
