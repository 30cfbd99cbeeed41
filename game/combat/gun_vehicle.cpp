#include "game/combat/gun_vehicle.h"

namespace game {

void GunVehicle::Inspect(engine::Inspector& out) const {
    out.Field("fireRate", fireRate);
    out.Field("damage", damage);
    out.Field("powerConsumption", powerConsumption);
    out.Field("Machine", Machine);
    out.Field("Sniper", Sniper);
    out.Field("Rocket", Rocket);
    out.Field("Grenade", Grenade);
    out.Field("CloseCombat", CloseCombat);
}

}  // namespace game
