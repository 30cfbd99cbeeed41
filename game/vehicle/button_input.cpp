/*
 * Turns pointer events into a held value: Awake hooks down and up listeners to the object's event
 * trigger, adding one if needed, and they switch InputButton between 1 and 0 and scale the icon.
 */
#include "game/vehicle/button_input.h"

#include "engine/ui/event_trigger.h"

using namespace engine;

namespace game {

void ButtonInput::Awake() {
    auto* trigger = GetComponent<ui::EventTrigger>();
    if (!trigger) trigger = gameObject()->AddComponent<ui::EventTrigger>();
    // The trigger may outlive this component; a weak handle keeps stale callbacks harmless.
    Weak<ButtonInput> self(this);
    trigger->AddListener(ui::EventTriggerType::PointerDown, [self](ui::PointerEventData&) {
        if (self) self->Press();
    });
    trigger->AddListener(ui::EventTriggerType::PointerUp, [self](ui::PointerEventData&) {
        if (self) self->Release();
    });
}

void ButtonInput::Press() {
    InputButton = 1;
    // Without a living icon only the scaling is skipped; the input value is already set.
    if (GameObject* icon = iconButton.get()) icon->transform().SetLocalScale(Vector3(0.8f));
}

void ButtonInput::Release() {
    InputButton = 0;
    if (GameObject* icon = iconButton.get()) icon->transform().SetLocalScale(Vector3(1.0f));
}

void ButtonInput::Inspect(Inspector& out) const {
    out.Field("InputButton", InputButton);
}

}  // namespace game
