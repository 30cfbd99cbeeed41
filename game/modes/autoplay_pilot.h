#pragma once
// --autoplay: hands the player's vehicle to the computer (the HUD's auto-battle switch) once it
// is assembled, and tells the run loop when the battle's result is in.
#include "engine/core/component.h"

namespace game {

class AutoplayPilot : public engine::Component {
public:
    // Places the pilot in the current scene.
    static AutoplayPilot* Place();
    // The run goes on until the battle has finished.
    static bool KeepGoing();

    bool handedOver() const { return handedOver_; }
    std::string TypeName() const override { return "AutoplayPilot"; }

protected:
    void Update() override;

private:
    bool handedOver_ = false;
};

}  // namespace game
