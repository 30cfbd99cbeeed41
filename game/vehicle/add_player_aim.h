#pragma once
// On every vehicle root: registers the root as a target shortly after it starts, once its
// blocks have begun to arrive.
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace game {

class AddPlayerAim : public engine::Component {
public:
    static constexpr float kMinDelay = 1.0f;  // seconds after start, drawn uniformly
    static constexpr float kMaxDelay = 2.0f;

    std::string TypeName() const override { return "AddPlayerAim"; }

protected:
    void Start() override;

private:
    engine::Routine RegisterLater();
};

}  // namespace game
