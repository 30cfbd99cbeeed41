/*
 * Looks up garage panels by name through the shared WidgetFinder and reports which are showing.
 * The lists are rebuilt on each call, so they follow the widgets present at that moment.
 */
#include "game/menu/menu_cards.h"

namespace game {

// Names without an object are skipped, so the result holds no nulls and keeps the given order.
std::vector<engine::GameObject*> MenuCards::Found(std::initializer_list<const char*> names) {
    std::vector<engine::GameObject*> found;
    for (const char* name : names)
        if (engine::GameObject* obj = widgets_.Object(name)) found.push_back(obj);
    return found;
}

std::vector<engine::GameObject*> MenuCards::All() {
    return Found({kNameInput, "PanelRewardEveryDay", "PanelPrivacyPolicy", "PanelRateUs", "PanelDailyTasks",
                  "PanelLootBox", "PanelGarage", "PanelAddSpaceBlock", "PanelSelectTypeGame",
                  "PanelSelectServer", "PanelOptions", "PanelPlayerInfo"});
}

std::vector<engine::GameObject*> MenuCards::Prompts() {
    return Found({kNameInput, "PanelRewardEveryDay", "PanelPrivacyPolicy", "PanelRateUs", "PanelDailyTasks"});
}

bool MenuCards::AnyShown() {
    for (engine::GameObject* card : All())
        if (card->activeInHierarchy()) return true;
    // Checked separately because All leaves the loading cover out.
    return widgets_.Shown(kLoad);
}

}  // namespace game
