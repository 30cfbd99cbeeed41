#pragma once
// A press-and-hold control (gas, brake, left, right, nitro): InputButton is 1 while a pointer
// holds the button down, else 0. The icon shrinks a little while held.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace game {

class ButtonInput : public engine::Component {
public:
    float InputButton = 0;
    engine::Weak<engine::GameObject> iconButton;  // may be absent

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "ButtonInput"; }

protected:
    void Awake() override;

private:
    void Press();
    void Release();
};

}  // namespace game
