#pragma once
// Timed removal of an effect: destroyed timer_dest seconds after creation, or, for a pooled
// effect (dest false), switched off timer_dest seconds after every enabling so it can be reused.
#include "engine/core/component.h"

namespace game {

class DestructibleObject : public engine::Component {
public:
    DestructibleObject() = default;
    DestructibleObject(float timer, bool destroy) : timer_dest(timer), dest(destroy) {}

    float timer_dest = 1;
    bool dest = true;

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "Dest_obj"; }

protected:
    void OnEnable() override;
    void Start() override;

private:
    engine::Routine DisableLater();
};

}  // namespace game
