/*
 * Adds to the mode choice a button that raises the loading panel and then loads the range scene,
 * with a caption that follows the text table.
 */
#include "game/scenes/garage_range_button.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/touch_target.h"
#include "game/garage/garage_context.h"
#include "game/menu/localized_text.h"
#include "game/menu/menu_ui.h"

using namespace engine;

namespace game {

namespace {
constexpr const char* kRangeScene = "range";
const Color kButtonColor{0.22f, 0.25f, 0.3f, 0.95f};
constexpr float kCorner = 10;  // from the mode panel's top-right corner
}  // namespace

void AddRangeButton(MenuUI& menu) {
    GameObject* modes = menu.modes.PanelSelectTypeGame.get();
    // The mode panel has to be built and stored in the menu first; without it no button is made.
    if (!modes) return;
    GameObject* obj = GameObject::Create("ButtonTest", &modes->transform());
    const Vector2 size = touch::Size({130, 46});
    // The centre is worked out from the size touch::Size gives, so a larger button still keeps its
    // distance from the corner. At 130 by 46 it lies at (-75, -33).
    ui::RectOf(obj)->Place({1, 1}, {-kCorner - size.x / 2, -kCorner - size.y / 2}, size);
    obj->AddComponent<ui::Image>()->color = kButtonColor;
    GameObject* caption = GameObject::Create("text_btn_test", &obj->transform());
    ui::RectOf(caption)->Stretch();
    auto* label = caption->AddComponent<ui::Text>();
    // Before a language has been chosen, the English word.
    auto* localized = caption->AddComponent<LocalizedText>();
    localized->key = "text_btn_test";
    localized->fallback = "Test";
    localized->Refresh();
    label->fontSize = 20;
    label->alignment = ui::TextAnchor::MiddleCenter;
    label->raycastTarget = false;

    Weak<MenuUI> m(&menu);
    obj->AddComponent<ui::Button>()->onClick.AddListener([m] {
        if (!m) return;
        // The cover goes up before the scene is asked for, so it hides the change.
        GarageContext::Show(m->panels.PanelLoad, true);
        SceneManager::LoadScene(kRangeScene);
    });
}

}  // namespace game
