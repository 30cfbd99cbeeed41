/*
 * Refreshes the captions of the whole world first, then, in the garage only, the language name in
 * the menu.
 */
#include "game/menu/change_language.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/menu/localization.h"
#include "game/menu/localized_text.h"
#include "game/menu/menu_ui.h"

namespace game {

void ChangeLanguage::ChangeLang() {
    if (engine::World* world = gameObject()->world()) LocalizedText::RefreshAll(*world);
    if (!sceneGarage) return;
    // The menu found is remembered in menuUI, and MenuUI::Current() is only the second choice.
    if (!menuUI) menuUI = MenuUI::OnMainCamera();
    if (!menuUI) menuUI = MenuUI::Current();
    MenuUI* menu = menuUI.get();
    if (!menu) return;
    const Localization* language = GetComponent<Localization>();
    menu->ShowLanguageName(language ? language->GetNameLang() : Localization::langsName[0]);
}

}  // namespace game
