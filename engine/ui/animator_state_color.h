#pragma once
// Colours a graphic by the animator state it is in: a flash text is see-through while its
// animator idles and shows while the flash state runs; a money text turns red while it shakes.
#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine::ui {

class Animator;
class Graphic;

class AnimatorStateColor : public Component {
public:
    Weak<Animator> animator;  // this object's own when left empty
    Weak<Graphic> graphic;    // this object's own when left empty
    Color otherStates = Color::White();
    std::map<std::string, Color, std::less<>> stateColors;

    void LateUpdate() override;

protected:
    void Awake() override;
};

}  // namespace engine::ui
