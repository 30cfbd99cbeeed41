/*
 * Builds UI objects in layers: Node makes a placed child, Panel adds an image to it, Label adds
 * text, and Button adds an image, a stretched caption child and the click handler. Shade does
 * without Node because it fills its parent instead of taking a position and size. Captions with a
 * key pass through Localize. The functions keep no state of their own, and the parent passed in
 * must not be null, as it is dereferenced at once.
 */
#include "game/scenes/panel_widgets.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/touch_target.h"
#include "game/menu/localized_text.h"

using namespace engine;

namespace game::widgets {

GameObject* Node(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                 Vector2 pivot) {
    GameObject* obj = GameObject::Create(name, &parent->transform());
    ui::RectOf(obj)->Place(anchor, pos, size, pivot);
    return obj;
}

GameObject* Panel(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                  Vector2 pivot, Color color) {
    GameObject* obj = Node(name, parent, anchor, pos, size, pivot);
    obj->AddComponent<ui::Image>()->color = color;
    return obj;
}

GameObject* Shade(const std::string& name, GameObject* parent, Color color) {
    GameObject* obj = GameObject::Create(name, &parent->transform());
    ui::RectOf(obj)->Stretch();
    obj->AddComponent<ui::Image>()->color = color;
    return obj;
}

void Localize(ui::Text* text, const std::string& key, const std::string& fallback) {
    auto* caption = text->gameObject()->AddComponent<LocalizedText>();
    caption->key = key;
    caption->fallback = fallback;
    // Key and fallback are filled in before Refresh, so it works with this caption's values and
    // not the component's defaults.
    caption->Refresh();
}

ui::Text* Label(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                const std::string& key, int fontSize) {
    auto* label = Node(name, parent, anchor, pos, size)->AddComponent<ui::Text>();
    label->fontSize = fontSize;
    label->alignment = ui::TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    if (!key.empty()) Localize(label, key);
    return label;
}

ui::Button* Button(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                   const std::string& key, std::function<void()> onClick, Color color,
                   const std::string& captionName, bool symbol) {
    // The requested size goes through touch::Size first, so the placed button can differ from the
    // size passed in.
    GameObject* obj = Node(name, parent, anchor, pos, touch::Size(size));
    obj->AddComponent<ui::Image>()->color = color;
    GameObject* captionObj = GameObject::Create(captionName, &obj->transform());
    ui::RectOf(captionObj)->Stretch();
    auto* caption = captionObj->AddComponent<ui::Text>();
    caption->fontSize = 20;
    caption->alignment = ui::TextAnchor::MiddleCenter;
    // The caption is stretched over the whole button, so it is left out of raycasts and presses
    // reach the image behind it.
    caption->raycastTarget = false;
    // A symbol is written as it stands and gets no LocalizedText; an empty key without symbol
    // leaves the caption blank.
    if (symbol)
        caption->text = key;
    else if (!key.empty())
        Localize(caption, key);
    auto* button = obj->AddComponent<ui::Button>();
    button->onClick.AddListener(std::move(onClick));
    return button;
}

}  // namespace game::widgets
