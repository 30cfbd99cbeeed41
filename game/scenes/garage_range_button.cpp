/*
 * Adds a button to the mode choice that covers the screen with the loading panel and loads the
 * range scene.
 */
#include "game/scenes/garage_range_button.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "game/core/touch_target.h"
#include "game/garage/garage_context.h"
#include "game/menu/menu_ui.h"
#include "game/menu/widget_kit.h"

using namespace engine;

namespace game {

namespace {
constexpr const char* kRangeScene = "range";
constexpr float kCorner = 10;  // from the mode panel's top-right corner
}  // namespace

void AddRangeButton(MenuUI& menu) {
    // The mode choice has to exist already, so the garage layout calls this after BuildPlay;
    // without one no button is added.
    GameObject* modes = menu.modes().modeChoice();
    if (!modes) return;
    const Vector2 size{130, 46};
    // The position is the button's centre, so half the size actually shown is taken off: at 130 x
    // 46 the centre lies at -75, -33.
    const Vector2 shown = touch::Size(size);
    Weak<MenuUI> m(&menu);
    // Before a language has been chosen, the English word.
    widgets::Button(
        "ButtonTest", modes, {1, 1}, {-kCorner - shown.x / 2, -kCorner - shown.y / 2}, size,
        widgets::Key("text_btn_test", "Test"),
        [m] {
            if (!m) return;
            m->cards().ShowLoading(true);
            SceneManager::LoadScene(kRangeScene);
        },
        "text_btn_test");
}

}  // namespace game
