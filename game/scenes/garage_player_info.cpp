#include "game/scenes/garage_player_info.h"

#include <array>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/touch_target.h"
#include "game/menu/menu_ui.h"
#include "game/menu/widget_kit.h"
#include "game/modes/fps_display.h"
#include "game/modes/info_list.h"

using namespace engine;

namespace game {

namespace {
constexpr float kRow = 52, kColumn = 150;
using widgets::Key;

ui::Text* Label(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size, int fontSize,
                const widgets::Words& words = "", Vector2 anchor = {0.5f, 0.5f}) {
    return widgets::Label(name, parent, anchor, pos, size, words, fontSize);
}

// Refreshes the list with today's figures whenever the panel opens.
class PlayerInfoPanel : public Component {
public:
    Weak<InfoList> list;

    std::string TypeName() const override { return "PlayerInfoPanel"; }

protected:
    void OnEnable() override {
        if (list) list->Refresh();
    }
};
}  // namespace

void BuildPlayerInfo(GameObject& canvas) {
    GameObject* panel = widgets::Panel("PanelPlayerInfo", &canvas, {0.5f, 0.5f}, {0, 0}, {680, 400});
    panel->SetActive(false);  // fields first; it opens hidden
    auto* labels = panel->AddComponent<PlayerInfoPanel>();
    auto* list = panel->AddComponent<InfoList>();
    labels->list = list;
    Label("textAchievements", panel, {0, 160}, {600, 44}, 28, Key("textAchievements"));
    const std::array<const char*, 3> columns{"textDestroyed", "textDamage", "textShotDownBlocks"};
    for (size_t c = 0; c < columns.size(); ++c) {
        const float x = -90 + static_cast<float>(c) * kColumn;
        Label(columns[c], panel, {x, 105}, {kColumn, 36}, 18, Key(columns[c]));
    }
    const std::array<const char*, InfoList::kModes> modes{"text_mode_map", "text_mode_derby",
                                                          "text_mode_mirror", "text_mode_online"};
    for (int m = 0; m < InfoList::kModes; ++m) {
        const float y = 55 - static_cast<float>(m) * kRow;
        GameObject* row = widgets::Node(std::string("Row_") + modes[static_cast<size_t>(m)], panel,
                                        {0.5f, 0.5f}, {0, y}, {640, kRow - 6});
        row->AddComponent<ui::Image>()->color = Color{1, 1, 1, m % 2 ? 0.04f : 0.08f};
        Label(modes[static_cast<size_t>(m)], row, {-245, 0}, {150, 40}, 20,
              Key(modes[static_cast<size_t>(m)]));
        std::array<InfoList::TextRef*, 3> texts = list->TextsOf(m);
        static const char* const kFieldNames[InfoList::kModes][3] = {
            {"NumDestroyedArena", "TextNumDamageArena", "TextNumShotDownBlocksArena"},
            {"NumDestroyedDerby", "TextNumDamageDerby", "TextNumShotDownBlocksDerby"},
            {"NumDestroyedMirror", "TextNumDamageMirror", "TextNumShotDownBlocksMirror"},
            {"NumDestroyedOnline", "TextNumDamageOnline", "TextNumShotDownBlocksOnline"}};
        for (size_t c = 0; c < texts.size(); ++c)
            *texts[c] =
                Label(kFieldNames[m][c], row, {-90 + static_cast<float>(c) * kColumn, 0}, {kColumn, 40}, 22);
    }
    Weak<GameObject> self(panel);
    widgets::Button(
        "ButtonClosePlayerInfo", panel, {0.5f, 0}, {0, 34}, {200, 44}, Key("text_btn_ok"),
        [self] {
            if (self) self->SetActive(false);
        },
        "Text", widgets::kButton, 18);

    // In the top bar beside the daily tasks, clear of the garage tools and the building view.
    // By touch a little narrower, so the taller options button beside it keeps clear.
    widgets::Button(
        "ButtonPlayerInfo", &canvas, {0, 1}, {touch::Pick(963, 959), touch::Pick(-28, -43)},
        {touch::Pick(104, 96), 44}, Key("textAchievements"),
        [self] {
            if (self) self->SetActive(!self->activeSelf());
        },
        "Text", widgets::kButton, 16);

    auto* fps = GameObject::Create("FPSDisplay", &canvas.transform())->AddComponent<FPSDisplay>();
    // Under the name field, where no panel opens; by touch beside the free reward's taller
    // button, since the mode choice grows up to the name field there.
    ui::Text* fpsText = touch::Layout() ? Label("textFPS", &canvas, {-257, -92}, {110, 22}, 14, "", {1, 1})
                                        : Label("textFPS", &canvas, {0, -62}, {110, 22}, 14, "", {0.5f, 1});
    fpsText->color = Color{1, 1, 1, 0.6f};
    fps->textFPS = fpsText;
    // A developer's figure: a player's (release) build does not show it.
#ifdef NDEBUG
    fps->gameObject()->SetActive(false);
    fpsText->gameObject()->SetActive(false);
#endif
}

}  // namespace game
