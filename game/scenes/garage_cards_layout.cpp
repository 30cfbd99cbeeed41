/*
 * Fills two components on the menu object from panels that already exist: a queue of the prompts
 * that open by themselves, and a shade with the list of cards it serves. It only looks panels up,
 * so one built later would be missing from both.
 */
#include "game/scenes/garage_cards_layout.h"

#include "engine/core/game_object.h"
#include "game/garage/build_vehicle.h"
#include "game/menu/card_shade.h"
#include "game/menu/menu_ui.h"
#include "game/menu/prompt_queue.h"
#include "game/menu/widget_kit.h"

namespace game {

using engine::GameObject;

void BuildGarageCards(MenuUI& menu, GameObject& menuObject, GameObject& canvas, BuildVehicle* build) {
    // Panels that open by themselves come one after another, on every visit; the day's tasks
    // after the rest.
    auto* queue = menuObject.AddComponent<PromptQueue>();
    // The queue keeps the order Prompts() returns, so that order decides the turns.
    for (GameObject* prompt : menu.cards().Prompts()) queue->prompts.emplace_back(prompt);

    auto* shade = menuObject.AddComponent<CardShade>();
    GameObject* cover = widgets::Shade("CardShade", &canvas, widgets::kShade);
    cover->SetActive(false);
    shade->shade = cover;
    GameObject* replays = nullptr;
    // Found by name among the canvas's children; if it is absent, replays stays null and is
    // dropped below.
    if (engine::Transform* t = canvas.transform().Find("PanelReplays")) replays = t->gameObject();
    GameObject* paste = build ? build->tools().ui.PanelPasteSummary.get() : nullptr;
    std::vector<GameObject*> cards = menu.cards().All();
    cards.insert(cards.end(), {replays, paste, menu.cards().loading()});
    // Null entries are skipped, which covers a null build or no replays panel. A card nested
    // deeper than directly under the canvas is left out too.
    for (GameObject* card : cards)
        if (card && card->transform().parent() == &canvas.transform()) shade->cards.emplace_back(card);
}

}  // namespace game
