#pragma once
// The garage's cards: panels that come over the garage and, while one is up, keep presses
// from the vehicle behind it. Each is built by its own feature; the menu knows them by name.
#include <vector>

#include "game/menu/widget_finder.h"

namespace game {

class MenuCards {
public:
    explicit MenuCards(WidgetFinder& widgets) : widgets_(widgets) {}

    // The loading cover, over everything while a scene loads.
    void ShowLoading(bool shown) { widgets_.Show(kLoad, shown); }
    engine::GameObject* loading() { return widgets_.Object(kLoad); }
    engine::GameObject* options() { return widgets_.Object("PanelOptions"); }
    engine::GameObject* garageSlots() { return widgets_.Object("PanelGarage"); }
    bool nameInputShown() { return widgets_.Shown(kNameInput); }

    // Every card the scene has but the loading cover.
    std::vector<engine::GameObject*> All();
    // The cards that open by themselves on a visit, in the order they come.
    std::vector<engine::GameObject*> Prompts();
    // A card or the loading cover is up.
    bool AnyShown();

private:
    static constexpr const char* kLoad = "PanelLoad";
    static constexpr const char* kNameInput = "PanelInputNamePlayer";
    std::vector<engine::GameObject*> Found(std::initializer_list<const char*> names);
    WidgetFinder& widgets_;
};

}  // namespace game
