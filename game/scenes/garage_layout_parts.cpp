/*
 * Creates the garage's basic widgets as children of a given parent. Node makes and places the
 * object, and Panel, Label and Button add their components on top of it; Stretched fills its
 * parent instead of taking a place. Button puts its caption in with Stretched, and Caption finds
 * that text again. FlashWarning prepares a text's colours and passes them to Flash, which sets up
 * the animation.
 */
#include "game/scenes/garage_layout_parts.h"

#include "engine/audio/audio_clips.h"
#include "engine/ui/animator.h"
#include "engine/ui/animator_state_color.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/touch_target.h"

using namespace engine;

namespace game::garage_parts {

// The parent is dereferenced at once, so it must not be null; this holds for the builders that go
// through here as well.
GameObject* Node(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                 Vector2 pivot) {
    GameObject* obj = GameObject::Create(name, &parent->transform());
    ui::RectOf(obj)->Place(anchor, pos, size, pivot);
    return obj;
}

GameObject* Panel(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                  Vector2 pivot) {
    GameObject* obj = Node(name, parent, anchor, pos, size, pivot);
    obj->AddComponent<ui::Image>()->color = kPanel;
    return obj;
}

ui::Text* Label(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                std::string text, int fontSize, ui::TextAnchor align) {
    auto* label = Node(name, parent, anchor, pos, size)->AddComponent<ui::Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->alignment = align;
    // Lets presses pass through the text to whatever lies under it.
    label->raycastTarget = false;
    return label;
}

ui::Text* Stretched(const std::string& name, GameObject* parent, std::string text, int fontSize) {
    GameObject* obj = GameObject::Create(name, &parent->transform());
    // Follows the parent's rectangle, so a caption still fills its button after the button has
    // grown by touch.
    ui::RectOf(obj)->Stretch();
    auto* label = obj->AddComponent<ui::Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->alignment = ui::TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    return label;
}

ui::Button* Button(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                   std::string caption, std::function<void()> onClick, const std::string& captionName,
                   Color color) {
    // The size asked for may be enlarged here, so the caller has to leave room around the button
    // in the touch layout.
    GameObject* obj = Node(name, parent, anchor, pos, touch::Size(size));
    obj->AddComponent<ui::Image>()->color = color;
    Stretched(captionName, obj, std::move(caption));
    auto* button = obj->AddComponent<ui::Button>();
    button->onClick.AddListener(std::move(onClick));
    return button;
}

ui::Text* Caption(ui::Button* button) {
    // The flag includes inactive children, so the caption is found on a hidden button too. The
    // first text wins, so other texts should not be put before the caption.
    return button->gameObject()->GetComponentInChildren<ui::Text>(true);
}

ui::Animator* Flash(GameObject* obj, const std::string& state, float seconds, Color idle, Color flash) {
    auto* anim = obj->AddComponent<ui::Animator>();
    anim->AddState("Idle", 1, true);
    anim->AddState(state, seconds);
    anim->AddTransition({state, "Idle", "", "", true, true});
    anim->SetDefaultState("Idle");
    // Idle has a colour of its own and other states fall back to the flash colour. This works for
    // a state of any name except Idle itself.
    auto* tint = obj->AddComponent<ui::AnimatorStateColor>();
    tint->otherStates = flash;
    tint->stateColors["Idle"] = idle;
    return anim;
}

ui::Animator* FlashWarning(ui::Text* text, const std::string& state, float seconds) {
    // The text's present colour becomes the flash colour, so set it before calling. A second call
    // on the same text would read an alpha of 0 and the warning would never be seen.
    Color shown = text->color;
    Color hidden = shown;
    hidden.a = 0;
    text->color = hidden;
    return Flash(text->gameObject(), state, seconds, hidden, shown);
}

AudioClipPtr Sound(const std::string& name, float seconds) {
    // A registered clip is preferred. Without one, a new clip is made on each call and is not
    // registered here.
    if (AudioClipPtr clip = AudioClips::Get(name)) return clip;
    return AudioClip::Create(name, seconds);
}

}  // namespace game::garage_parts
