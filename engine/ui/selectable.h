#pragma once
// Base of widgets the player operates (buttons, toggles, sliders, input fields): the
// interactable flag, hover and pressed state for drawing, and the graphic they tint.
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"

namespace engine::ui {

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable = true;
    Weak<Graphic> targetGraphic;  // taken from the object's own Graphic at Awake when unset
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Interactable and allowed by every CanvasGroup above, on an active object.
    bool IsInteractable() const;
    bool pressed() const { return pressed_; }
    bool hovered() const { return hovered_; }
    SelectionState state() const;
    // Tint for the target graphic in the current state.
    Color StateTint() const;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

    void Inspect(Inspector& out) const override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace engine::ui
