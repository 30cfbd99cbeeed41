/*
 * Builds the chat and player list under the HUD's canvas and wires them to a ChatGame component on
 * the HUD's own object. Text reaches the input field from a hardware keyboard or from the
 * on-screen keys, and the send button, the send key and the end of an edit all lead to the same
 * ChatGame call. The chat panel, the keyboard and the list start hidden; the two HUD buttons open
 * them and keep the chat and the list from showing together. The button handlers hold weak
 * references, so a press after an object is gone does nothing.
 */
#include "game/scenes/net_chat_layout.h"

#include <cctype>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/touch_target.h"
#include "game/menu/widget_kit.h"
#include "game/modes/ui_element.h"
#include "game/online/chat_game.h"

using namespace engine;

namespace game {

namespace {
constexpr int kChatFont = 18;
constexpr float kKeyGap = 4;
constexpr float kBelowTopRow = 112;

void Toggle(const Weak<GameObject>& panel) {
    if (GameObject* p = panel.get()) p->SetActive(!p->activeSelf());
}

// pos is the middle of the field's left edge, measured from the parent's bottom left corner,
// because the anchor is {0, 0} and the pivot {0, 0.5}.
ui::InputField* ChatField(GameObject* parent, Vector2 pos, Vector2 size) {
    GameObject* fieldObj = widgets::Node("InputFieldChat", parent, {0, 0}, pos, size, {0, 0.5f});
    fieldObj->AddComponent<ui::Image>()->color = Color{1, 1, 1, 0.9f};
    ui::Text* typed = widgets::Stretched("Text", fieldObj, "", kChatFont);
    typed->color = Color::Black();
    // Markup that a player types is shown as plain characters instead of being applied.
    typed->richText = false;
    typed->alignment = ui::TextAnchor::MiddleLeft;
    ui::Text* placeholder =
        widgets::Stretched("Placeholder", fieldObj, widgets::Key("text_chat_enter_text"), kChatFont);
    placeholder->color = Color{0.4f, 0.4f, 0.4f, 1};
    placeholder->alignment = ui::TextAnchor::MiddleLeft;
    auto* field = fieldObj->AddComponent<ui::InputField>();
    field->textComponent = typed;
    field->placeholder = placeholder;
    field->characterLimit = ChatGame::kMessageCharacters;
    return field;
}

// Without a hardware keyboard a finger types here: letters, digits, space, backspace, send.
void OnScreenKeyboard(GameObject* canvas, ui::InputField* field, Weak<ChatGame> chat, GameObject*& panelOut) {
    const std::vector<std::string> rows = {"1234567890", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    const float key = touch::kTarget;
    // Room for the longest row, ten keys, with a gap on both sides; the height counts five rows,
    // the four in the table and the bottom one with space. With a key of 60 the panel is 644 by
    // 324.
    const float width = 10 * (key + kKeyGap) + kKeyGap;
    const float height = 5 * (key + kKeyGap) + kKeyGap;
    GameObject* panel =
        widgets::Panel("PanelKeyboard", canvas, {0.5f, 0}, {0, height / 2 + 6}, {width, height});
    Weak<ui::InputField> target(field);
    auto type = [target](const std::string& text) {
        if (ui::InputField* f = target.get()) f->SetText(f->text() + text);
    };
    for (size_t r = 0; r < rows.size(); ++r) {
        const float rowWidth = static_cast<float>(rows[r].size()) * (key + kKeyGap) - kKeyGap;
        for (size_t i = 0; i < rows[r].size(); ++i) {
            const std::string letter(1, rows[r][i]);
            // Each row is centred on its own width. With a key of 60, ten keys are 636 wide and
            // their centres run from -288 to 288; the seven of the last row run from -192 to 192.
            const float x = -rowWidth / 2 + key / 2 + static_cast<float>(i) * (key + kKeyGap);
            const float y = -kKeyGap - key / 2 - static_cast<float>(r) * (key + kKeyGap);
            // The key shows the capital but types the small letter; digits pass through unchanged.
            // The cast to unsigned char keeps the argument in the range tolower accepts.
            const std::string typed(1,
                                    static_cast<char>(std::tolower(static_cast<unsigned char>(rows[r][i]))));
            widgets::Button("Key" + letter, panel, {0.5f, 1}, {x, y}, {key, key}, letter,
                            [type, typed] { type(typed); });
        }
    }
    // Measured up from the panel's lower edge, this puts the wide keys exactly where a fifth row
    // would fall. Their 3.5 step offsets keep them clear of the space bar: with a key of 60,
    // backspace spans -284 to -164 and space -120 to 120.
    const float bottom = kKeyGap + key / 2;
    widgets::Button("KeyBackspace", panel, {0.5f, 0}, {-3.5f * (key + kKeyGap), bottom}, {2 * key, key}, "⌫",
                    [target] {
                        ui::InputField* f = target.get();
                        if (!f || f->text().empty()) return;
                        std::string text = f->text();
                        // Remove one whole character, not one byte of it.
                        size_t end = text.size() - 1;
                        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
                        // For "aé", bytes 61 C3 A9, end starts at 2, steps back over the
                        // continuation byte A9 and stops at 1, so "a" remains.
                        text.resize(end);
                        f->SetText(text);
                    });
    widgets::Button("KeySpace", panel, {0.5f, 0}, {0, bottom}, {4 * key, key}, "", [type] { type(" "); });
    widgets::Button(
        "KeySend", panel, {0.5f, 0}, {3.5f * (key + kKeyGap), bottom}, {2 * key, key},
        widgets::Key("text_btn_send"),
        [chat] {
            if (chat) chat->SendMessagePlayer();
        },
        "Text", widgets::kAccent);
    panel->SetActive(false);
    panelOut = panel;
}
}  // namespace

ChatGame* BuildNetChat(UIelement& hud) {
    GameObject* canvas = hud.Canvas();
    // Without a canvas nothing is built and no ChatGame is added, so a caller that uses the result
    // must check it.
    if (!canvas) return nullptr;
    const bool byTouch = touch::Layout();

    // The overlay: the last lines over the battle, under the bars, never in a finger's way.
    ui::Text* overlay = widgets::Label("textChatGame", canvas, {0, 1}, {20, -330}, {560, 230}, "", kChatFont,
                                       ui::TextAnchor::UpperLeft);
    // Pins the top left corner, so the lines grow downwards from 330 below the canvas's top.
    ui::RectOf(overlay->gameObject())->Place({0, 1}, {20, -330}, {560, 230}, {0, 1});
    overlay->raycastTarget = false;

    // The chat panel: the history above the text field and its send button.
    // Below the exit button and the top row of buttons; by touch above the keyboard.
    const Vector2 chatSize{600, byTouch ? 200.0f : 420.0f};
    // Half the height plus the margin keeps the top edge 112 below the canvas's top for both
    // sizes: 420 high spans 112 to 532, 200 high spans 112 to 312.
    GameObject* chatPanel =
        widgets::Panel("PanelChat", canvas, {0.5f, 1}, {0, -chatSize.y / 2 - kBelowTopRow}, chatSize);
    ui::Text* history =
        widgets::Label("TextChat", chatPanel, {0.5f, 1}, {0, 0}, {chatSize.x - 80, chatSize.y - 90}, "",
                       kChatFont, ui::TextAnchor::LowerLeft);
    ui::RectOf(history->gameObject())
        ->Place({0.5f, 1}, {-20, -14}, {chatSize.x - 80, chatSize.y - 96}, {0.5f, 1});
    const float fieldHeight = byTouch ? touch::kTarget : 50.0f;
    // The field spans 14 to 434 of the panel's 600 and the send button 448 to 588, so changing
    // either width means moving the other.
    ui::InputField* field = ChatField(chatPanel, {14, fieldHeight / 2 + 14}, {chatSize.x - 180, fieldHeight});

    GameObject* chatObj = hud.gameObject();
    // The component sits on the HUD's object and not on the chat panel, so hiding the panel does
    // not switch the chat off.
    auto* chat = chatObj->AddComponent<ChatGame>();
    Weak<ChatGame> chatRef(chat);
    chat->TextChat = history;
    chat->textChatGame = overlay;
    chat->inputFieldChat = field;
    widgets::Button(
        "ButtonSend", chatPanel, {1, 0}, {-82, fieldHeight / 2 + 14}, {140, fieldHeight},
        widgets::Key("text_btn_send"),
        [chatRef] {
            if (chatRef) chatRef->SendMessagePlayer();
        },
        "Text", widgets::kAccent);
    // Return sends too.
    field->onEndEdit.AddListener([chatRef](const std::string&) {
        if (chatRef) chatRef->SendMessagePlayer();
    });
    GameObject* keyboard = nullptr;
    // Without touch the keyboard stays null, and the handlers below then skip it.
    if (byTouch) OnScreenKeyboard(canvas, field, chatRef, keyboard);
    Weak<GameObject> chatPanelRef(chatPanel), keyboardRef(keyboard);
    widgets::Button("ButtonCloseChat", chatPanel, {1, 1}, {-28, -28}, touch::Size({40, 40}), "✕",
                    [chatPanelRef, keyboardRef] {
                        // The keyboard is a child of the canvas, not of this panel, so it has to
                        // be hidden separately.
                        if (GameObject* p = chatPanelRef.get()) p->SetActive(false);
                        if (GameObject* k = keyboardRef.get()) k->SetActive(false);
                    });
    chatPanel->SetActive(false);

    // The player list.
    GameObject* listPanel =
        widgets::Panel("PanelListPlayer", canvas, {0.5f, 1}, {0, -260 - kBelowTopRow}, {380, 520});
    widgets::Label("textListPlayer", listPanel, {0.5f, 1}, {0, -28}, {340, 36}, widgets::Key("text_players"),
                   24);
    GameObject* list = widgets::Node("ListPlayer", listPanel, {0.5f, 1}, {0, -60}, {340, 440}, {0.5f, 1});
    ui::Text* line = widgets::Label("TextListPlayer", listPanel, {0.5f, 1}, {0, 0}, {340, 30}, "", 20);
    line->gameObject()->SetActive(false);
    chat->ListPlayer = list;
    chat->TextListPlayer = line;
    Weak<GameObject> listRef(listPanel);
    widgets::Button("ButtonCloseListPlayer", listPanel, {1, 1}, {-28, -28}, touch::Size({40, 40}), "✕",
                    [listRef] { Toggle(listRef); });
    listPanel->SetActive(false);

    // Beside the pause button.
    const float side = touch::Pick(90, touch::kTarget + 16);
    widgets::Button(
        "ButtonChat", canvas, {1, 1}, {-260, -60}, {side, side}, widgets::Key("text_chat"),
        [chatPanelRef, keyboardRef, listRef] {
            // The toggle comes first because the keyboard then copies the panel's new state.
            // Copying instead of toggling keeps the two together whichever button closed them
            // last.
            Toggle(chatPanelRef);
            if (GameObject* l = listRef.get()) l->SetActive(false);  // one panel at a time
            if (GameObject* k = keyboardRef.get())
                if (GameObject* p = chatPanelRef.get()) k->SetActive(p->activeSelf());
        },
        "Text", widgets::kButton, kChatFont);
    widgets::Button(
        "ButtonListPlayer", canvas, {1, 1}, {-360, -60}, {side, side}, widgets::Key("text_players"),
        [listRef, chatRef, chatPanelRef, keyboardRef] {
            Toggle(listRef);
            if (GameObject* p = chatPanelRef.get()) p->SetActive(false);
            if (GameObject* k = keyboardRef.get()) k->SetActive(false);
            // Runs on every press, also one that closes the list.
            if (chatRef) chatRef->ChekAllNamePlayers();
        },
        "Text", widgets::kButton, kChatFont);
    return chat;
}

}  // namespace game
