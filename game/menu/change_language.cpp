#include "game/menu/change_language.h"

#include "engine/ui/text.h"
#include "game/menu/localization.h"
#include "game/menu/menu_ui.h"

namespace game {

namespace {
void Put(const MenuUI::TextRef& widget, const std::string& text) {
    if (engine::ui::Text* t = widget.get()) t->text = text;
}
}  // namespace

void ChangeLanguage::ChangeLang() {
    if (!menuUI) menuUI = MenuUI::OnMainCamera();
    if (!menuUI) menuUI = MenuUI::scr;
    MenuUI* menu = menuUI.get();
    if (!sceneGarage || !menu) return;
    using L = Localization;
    Put(menu->text_btn_play, L::btn_play);
    Put(menu->text_type_game, L::text_type_game);
    Put(menu->text_btn_back, "< " + L::text_btn_back);
    Put(menu->text_btn_name_back, L::text_btn_back);
    Put(menu->textRestriction, L::textRestriction);
    Put(menu->text_Placeholder, L::text_Placeholder);
    Put(menu->text_btn_save, L::text_btn_save);
    Put(menu->text_load, L::text_load + " ...");
}

}  // namespace game
