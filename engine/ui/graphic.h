#pragma once
// A visible UI element with a colour; raycast targets are what the pointer can hit.
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine::ui {

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // Colour as drawn: the colour with the alpha of every CanvasGroup above multiplied in.
    Color DrawColor() const;
    void Inspect(Inspector& out) const override;

protected:
    void Awake() override;  // makes sure the object has a RectTransform
};

}  // namespace engine::ui
