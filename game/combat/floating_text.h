#pragma once
// A damage number rising from a hit and fading; removes itself when its animation ends.
#include <string>

#include "engine/core/component.h"

namespace game {

class FloatingText : public engine::Component {
public:
    void SetText(const std::string& text);

    std::string TypeName() const override { return "FloatingText"; }
};

}  // namespace game
