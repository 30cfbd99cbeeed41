#pragma once
// Cards are modal: the card opened last lies on top of the canvas, with one shade right under
// it that dims and takes every press meant for what lies behind.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace game {

class CardShade : public engine::Component {
public:
    // The cards, each a child of the shade's parent; set by the scene layout.
    std::vector<engine::Weak<engine::GameObject>> cards;
    engine::Weak<engine::GameObject> shade;

    // The card on top now; null when none is shown.
    engine::GameObject* topCard() const;

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "CardShade"; }

protected:
    void LateUpdate() override;

private:
    void Arrange();
    std::vector<engine::GameObject*> open_;  // in the order they opened
};

}  // namespace game
