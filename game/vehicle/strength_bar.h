#pragma once
// The floating strength bar over a computer vehicle: a small canvas that follows the
// vehicle's screen point, a dark border and a fill the target choice sets.
namespace engine {
class GameObject;
}

namespace game {

class VehicleTargeting;

// Builds the bar under the vehicle root, hidden, and hands it to the vehicle's target choice.
void BuildStrengthBar(engine::GameObject& root, VehicleTargeting& targeting);

}  // namespace game
