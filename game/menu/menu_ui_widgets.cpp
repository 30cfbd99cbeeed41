// The widgets the garage menu builds and keeps for itself: the top bar (the money text that
// flashes when a price is out of reach, the free reward's button with its count, the warning
// that no video was found, the player's name with its edit button), the panel where the name
// is typed, and the options' language name.
#include "engine/core/game_object.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/core/touch_target.h"
#include "game/menu/menu_ui.h"
#include "game/menu/widget_kit.h"

using namespace engine;

namespace game {

using namespace widgets;

namespace {
constexpr float kMargin = 6;
}  // namespace

void MenuUI::BuildTopBar(GameObject& canvasObj) {
    GameObject* canvas = &canvasObj;
    ui::Text* money =
        Label("textMoney", canvas, {1, 1}, {-100, -30}, {190, 40}, "0$", 28, ui::TextAnchor::MiddleRight);
    textMoney = money;
    animTextMoney = Flash(money->gameObject(), "textMoney", 0.5f, money->color, Color{1, 0.3f, 0.25f, 1});
    Weak<MenuUI> m(this);
    ui::Button* free = Button(
        "Product_Free", canvas, {1, 1}, {-100, touch::Pick(-80, -89)}, {190, 44}, "",
        [m] {
            if (m) m->ShowAdsTakeMoney();
        },
        "textMoneyFree");
    textMoneyFree = Caption(free);
    ui::Text* noVideo = Label("textNoVideo", canvas, {1, 1}, {-140, touch::Pick(-80, -89) - 36}, {260, 24},
                              Key("text_no_video"), 16, ui::TextAnchor::MiddleRight);
    noVideo->color = Color{1, 0.85f, 0.3f, 1};
    animNoVideo = FlashWarning(noVideo, "textNoVideo", 2.0f);

    // Left-anchored between the progression buttons, which stand at fixed places from the
    // left edge: centred on a 1280-unit-wide screen, it stays clear of them on wider ones.
    const float nameHeight = touch::Pick(44, touch::kTarget);
    GameObject* name =
        Panel("PanelPlayerName", canvas, {0, 1}, {640, -kMargin}, {300, nameHeight}, {0.5f, 1});
    const float editWidth = touch::Pick(56, touch::kTarget);
    namePanel.textNamePlayer =
        Label("textNamePlayer", name, {0, 0.5f}, {115, 0}, {touch::Pick(220, 210), 40}, "", 22);
    Button("ButtonEditName", name, {1, 0.5f}, {-editWidth / 2 - 4, 0}, {editWidth, 36}, "...", [m] {
        if (m) m->EditPlayerName();
    });
}

void MenuUI::BuildNamePanel(GameObject& canvasObj) {
    GameObject* canvas = &canvasObj;
    Weak<MenuUI> m(this);
    GameObject* panel = Panel("PanelInputNamePlayer", canvas, {0.5f, 0.5f}, {0, 20}, {600, 300});
    GameObject* fieldObj = Node("InputFieldName", panel, {0.5f, 0.5f}, {0, 40}, touch::Size({460, 60}));
    fieldObj->AddComponent<ui::Image>()->color = Color{1, 1, 1, 0.9f};
    ui::Text* typed = Stretched("Text", fieldObj, "", 26);
    typed->color = Color::Black();
    ui::Text* placeholder = Stretched("text_Placeholder", fieldObj, Key("text_Placeholder"), 22);
    placeholder->color = Color{0.4f, 0.4f, 0.4f, 1};
    auto* field = fieldObj->AddComponent<ui::InputField>();
    field->textComponent = typed;
    field->placeholder = placeholder;
    field->characterLimit = 16;
    field->onValueChanged.AddListener([m](const std::string&) {
        if (m) m->CheckNameLat();
    });
    namePanel.inputNamePlayer = field;
    Button(
        "ButtonSaveName", panel, {0.5f, 0}, {-110, 55}, {200, 60}, Key("text_btn_save"),
        [m] {
            if (m) m->SavePlayerName();
        },
        "text_btn_save", kAccent);
    ui::Button* back = Button(
        "ButtonBackNamePlayer", panel, {0.5f, 0}, {110, 55}, {200, 60}, Key("text_btn_back"),
        [m] {
            if (m) m->CloseNamePanel();
        },
        "text_btn_name_back");
    namePanel.ButtonBackNamePlayer = back->gameObject();
    panel->SetActive(false);
}

void MenuUI::BuildLanguageName(GameObject& options, Vector2 anchor, Vector2 pos) {
    textLanguage = Label("textLanguage", &options, anchor, pos, {230, 50}, "", 24);
}

}  // namespace game
