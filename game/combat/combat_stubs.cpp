// Placeholder body until the weapons are built.
#include "game/combat/gun_vehicle.h"

namespace game {

void GunVehicle::PopUpText(int, engine::Vector3) {}

}  // namespace game
