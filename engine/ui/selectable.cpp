/*
 * Keeps the hover and press flags from pointer events and derives the drawn state and tint from
 * them on demand. Derived widgets call the base OnPointerDown, then test IsInteractable themselves
 * before acting. Nothing is cached, so a change in the interactable flag or a canvas group shows
 * at the next query.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void Selectable::Awake() {
    RectOf(gameObject());
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

// Clears both flags so that a widget enabled again does not come back pressed or highlighted.
void Selectable::OnDisable() {
    pressed_ = hovered_ = false;
}

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

// The order is the priority: disabled hides a press, and a press hides hovering.
SelectionState Selectable::state() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pressed_) return SelectionState::Pressed;
    if (hovered_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::StateTint() const {
    switch (state()) {
        case SelectionState::Disabled:
            return disabledColor;
        case SelectionState::Pressed:
            return pressedColor;
        case SelectionState::Highlighted:
            return highlightedColor;
        case SelectionState::Normal:
            break;
    }
    return normalColor;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) pressed_ = true;
}
// Released without an interactable check, so a widget disabled in mid-press does not stay pressed.
void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
}
// Hover is tracked even while not interactable, so the highlight appears as soon as the widget
// becomes usable.
void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
}
void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
}

void Selectable::Inspect(Inspector& out) const {
    out.Field("interactable", interactable);
    out.Field("pressed", pressed_);
}

}  // namespace engine::ui
