#pragma once
// A mission's trigger zone (start gate, finish or limit): set when a block of any vehicle
// enters it; the mission clears it.
#include "engine/core/component.h"

namespace game {

class CheckerPoint : public engine::Component {
public:
    bool checkerPoint = false;

    void OnTriggerEnter(engine::Collider& other) override;

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "CheckerPoint"; }
};

}  // namespace game
