/*
 * Builds the pieces the garage's panels are put together from: bare nodes, panels, labels,
 * pictures, buttons and filled bars. Node and Panel hand their arguments straight to the shared
 * widget builders; the others add components to such an object and return the one the caller goes
 * on to set. Label and Button pass their finished caption through FollowTable, which binds a
 * string made by Text to the text table and leaves other strings as written.
 */
#include "game/scenes/garage_layout_widgets.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/touch_target.h"
#include "game/menu/localized_text.h"
#include "game/scenes/garage_layout_parts.h"
#include "game/scenes/panel_widgets.h"

using namespace engine;

namespace game::layout {

// Nodes and panels as every garage panel makes them.
GameObject* Node(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                 Vector2 pivot) {
    return widgets::Node(name, parent, anchor, pos, size, pivot);
}

GameObject* Panel(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                  Vector2 pivot, Color color) {
    return widgets::Panel(name, parent, anchor, pos, size, pivot, color);
}

namespace {
constexpr std::string_view kKeyOpen = "{{", kKeyClose = "}}";

// A caption written as Text(key) follows the text table, as every localised caption does.
void FollowTable(ui::Text* text) {
    const std::string& t = text->text;
    // A bare "{{}}" is four characters long and is turned away here with anything shorter, so an
    // empty key is never looked up and the two marks cannot overlap.
    if (t.size() <= kKeyOpen.size() + kKeyClose.size() || !t.starts_with(kKeyOpen) || !t.ends_with(kKeyClose))
        return;
    auto* caption = text->gameObject()->AddComponent<LocalizedText>();
    // "{{text_load}}" has 13 characters, so 9 are taken from position 2, giving "text_load". Since
    // t refers to the label's own string, the key has to be cut out before that text is rewritten.
    caption->key = t.substr(kKeyOpen.size(), t.size() - kKeyOpen.size() - kKeyClose.size());
    caption->Refresh();
}
}  // namespace

ui::Text* Label(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                std::string text, int fontSize, ui::TextAnchor align) {
    ui::Text* label = garage_parts::Label(name, parent, anchor, pos, size, std::move(text), fontSize, align);
    FollowTable(label);
    return label;
}

ui::Image* Picture(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                   const std::string& sprite) {
    auto* image = Node(name, parent, anchor, pos, size)->AddComponent<ui::Image>();
    image->sprite = sprite;
    // Lets a press go through to whatever lies beneath, such as a button the picture decorates.
    image->raycastTarget = false;
    return image;
}

ui::Button* Button(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                   std::string caption, std::function<void()> onClick, const std::string& captionName,
                   Color color, int fontSize) {
    // The size goes through touch::Size, so the button can differ from what the caller asked for;
    // leave room around it.
    GameObject* obj = Node(name, parent, anchor, pos, touch::Size(size));
    obj->AddComponent<ui::Image>()->color = color;
    GameObject* textObj = GameObject::Create(captionName, &obj->transform());
    ui::RectOf(textObj)->Stretch();
    auto* label = textObj->AddComponent<ui::Text>();
    label->text = std::move(caption);
    label->fontSize = fontSize;
    label->alignment = ui::TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    FollowTable(label);
    auto* button = obj->AddComponent<ui::Button>();
    button->onClick.AddListener(std::move(onClick));
    return button;
}

ui::Text* Caption(ui::Button* button) {
    return button->gameObject()->GetComponentInChildren<ui::Text>(true);
}

ui::Image* Bar(const std::string& name, const std::string& fillName, GameObject* parent, Vector2 anchor,
               Vector2 pos, Vector2 size, Color fill) {
    GameObject* track =
        Panel(name, parent, anchor, pos, size, {0.5f, 0.5f}, Color{0.03f, 0.04f, 0.05f, 0.9f});
    GameObject* fillObj = GameObject::Create(fillName, &track->transform());
    ui::RectOf(fillObj)->Stretch(2, 2, 2, 2);
    auto* image = fillObj->AddComponent<ui::Image>();
    image->color = fill;
    image->type = ui::ImageType::Filled;
    image->fillMethod = ui::FillMethod::Horizontal;
    image->fillOrigin = 0;
    // The bar starts empty; the caller raises it through the returned image.
    image->SetFillAmount(0);
    image->raycastTarget = false;
    return image;
}

std::string Text(const std::string& key) {
    return std::string(kKeyOpen) + key + std::string(kKeyClose);
}

}  // namespace game::layout
