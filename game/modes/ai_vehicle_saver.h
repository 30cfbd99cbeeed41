#pragma once
// Development tool: stores the vehicle on screen as a built-in computer vehicle under the
// name typed into its input, in the data folder's "Resources/VehicleAI".
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/input_field.h"

namespace game {

class VehicleController;

class AIVehicleSaver : public engine::Component {
public:
    engine::Weak<VehicleController> vehicleControll;
    engine::Weak<engine::ui::InputField> inputName;

    // True when the file was written.
    bool SaveAIVehicle();

    std::string TypeName() const override { return "saveAIVehicle"; }
};

}  // namespace game
