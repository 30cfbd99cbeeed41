/*
 * Builds the UI objects that panels are assembled from. Node places an object by anchor, position
 * and size, while Shade and Stretched fill their parent instead; the other builders add images,
 * texts or buttons on top of these. Every caption passes through Localize, which decides between
 * fixed text and a table key. Parents are dereferenced unchecked, so they must not be null.
 */
#include "game/menu/widget_kit.h"

#include "engine/ui/animator.h"
#include "engine/ui/animator_state_color.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/touch_target.h"
#include "game/menu/localized_text.h"

using namespace engine;

namespace game::widgets {

Words Words::Key(std::string key, std::string fallback) {
    // For a key, text_ holds the key itself, and fromTable_ tells Localize to look it up instead
    // of showing it.
    Words words;
    words.text_ = std::move(key);
    words.fallback_ = std::move(fallback);
    words.fromTable_ = true;
    return words;
}

Words Words::Around(std::string prefix, std::string suffix) const {
    // Works on a copy, so the same Words can be reused with other surroundings.
    Words words = *this;
    words.prefix_ = std::move(prefix);
    words.suffix_ = std::move(suffix);
    return words;
}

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

void Localize(ui::Text* text, const Words& words) {
    // Fixed text is written once and gets no component; the prefix and suffix are used only for
    // table keys.
    if (!words.FromTable()) {
        text->text = words.Text();
        return;
    }
    auto* caption = text->gameObject()->AddComponent<LocalizedText>();
    caption->key = words.Text();
    caption->fallback = words.Fallback();
    caption->prefix = words.Prefix();
    caption->suffix = words.Suffix();
    // Refreshed once key, fallback, prefix and suffix are all set, so the text is built from the
    // complete set.
    caption->Refresh();
}

namespace {
ui::Text* AddText(GameObject* obj, const Words& words, int fontSize, ui::TextAnchor align) {
    auto* label = obj->AddComponent<ui::Text>();
    label->fontSize = fontSize;
    label->alignment = align;
    // Labels ignore presses, so a caption does not catch those meant for the button under it.
    label->raycastTarget = false;
    Localize(label, words);
    return label;
}
}  // namespace

ui::Text* Label(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                const Words& words, int fontSize, ui::TextAnchor align) {
    return AddText(Node(name, parent, anchor, pos, size), words, fontSize, align);
}

ui::Text* Stretched(const std::string& name, GameObject* parent, const Words& words, int fontSize) {
    GameObject* obj = GameObject::Create(name, &parent->transform());
    ui::RectOf(obj)->Stretch();
    return AddText(obj, words, fontSize, ui::TextAnchor::MiddleCenter);
}

ui::Image* Picture(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                   const std::string& sprite) {
    auto* image = Node(name, parent, anchor, pos, size)->AddComponent<ui::Image>();
    image->sprite = sprite;
    // Like labels, pictures are decoration and let presses through to what lies behind them.
    image->raycastTarget = false;
    return image;
}

ui::Button* Button(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                   const Words& caption, std::function<void()> onClick, const std::string& captionName,
                   Color color, int fontSize) {
    // The size goes through touch::Size before placing, so the object may end up larger than the
    // size passed in.
    GameObject* obj = Node(name, parent, anchor, pos, touch::Size(size));
    obj->AddComponent<ui::Image>()->color = color;
    Stretched(captionName, obj, caption, fontSize);
    auto* button = obj->AddComponent<ui::Button>();
    // An empty function is not added, because calling an empty std::function throws.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    return button;
}

ui::Text* Caption(ui::Button* button) {
    // Searches inactive children too, so the caption of a hidden button can still be changed. It
    // returns the first text found.
    return button->gameObject()->GetComponentInChildren<ui::Text>(true);
}

ui::Image* Bar(const std::string& name, const std::string& fillName, GameObject* parent, Vector2 anchor,
               Vector2 pos, Vector2 size, Color fill) {
    GameObject* track = Panel(name, parent, anchor, pos, size, {0.5f, 0.5f}, kTrack);
    GameObject* fillObj = GameObject::Create(fillName, &track->transform());
    // Inset by 2 units on each side, so the track stays visible as a border around the fill.
    ui::RectOf(fillObj)->Stretch(2, 2, 2, 2);
    auto* image = fillObj->AddComponent<ui::Image>();
    image->color = fill;
    image->type = ui::ImageType::Filled;
    image->fillMethod = ui::FillMethod::Horizontal;
    image->fillOrigin = 0;
    // A new bar starts empty; the caller moves it through the returned image, with 0 as empty and
    // 1 as full.
    image->SetFillAmount(0);
    image->raycastTarget = false;
    return image;
}

ui::Animator* Flash(GameObject* obj, const std::string& state, float seconds, Color idle, Color flash) {
    auto* anim = obj->AddComponent<ui::Animator>();
    anim->AddState("Idle", 1, true);
    anim->AddState(state, seconds);
    // Leads from the named state back to "Idle", so the owner only has to play the state and never
    // has to end it.
    anim->AddTransition({state, "Idle", "", "", true, true});
    anim->SetDefaultState("Idle");
    auto* tint = obj->AddComponent<ui::AnimatorStateColor>();
    // The tint lists a colour for "Idle" alone; any other state falls under otherStates and so
    // takes the flash colour.
    tint->otherStates = flash;
    tint->stateColors["Idle"] = idle;
    return anim;
}

ui::Animator* FlashWarning(ui::Text* text, const std::string& state, float seconds) {
    // The text's present colour becomes the flash colour, so it must be set before this call. Idle
    // keeps the same red, green and blue with alpha 0: a text of (1, 0.82, 0.3, 1) rests at (1,
    // 0.82, 0.3, 0).
    Color shown = text->color;
    Color hidden = shown;
    hidden.a = 0;
    // Hidden here directly, so the text is already invisible before the animator first applies its
    // tint.
    text->color = hidden;
    return Flash(text->gameObject(), state, seconds, hidden, shown);
}

}  // namespace game::widgets
