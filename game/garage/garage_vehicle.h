#pragma once
// The garage's one door to the vehicle root: its block list, mass centre, save and reload all
// pass through here. A confirm or delete saves at once, in the same frame as its stock change,
// so no reload, scene change, quit or kill finds the stock and the file apart.
#include <cstddef>
#include <vector>

#include "engine/core/object.h"
#include "game/core/save_arr_vehicle.h"
#include "game/core/vehicle_commit.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class ConnectionPoint;
class VehicleController;

class GarageVehicle {
public:
    void Bind(VehicleController* vehicle);
    bool bound() const;
    // Blocks are still being created: nothing may count or save the vehicle yet.
    bool assembling() const;

    // Block-list entries, the cabin included.
    int EntryCount() const;
    int RocketTurrets() const;
    // The existing blocks, the cabin first.
    std::vector<ConnectionPoint*> Blocks() const;
    ConnectionPoint* Cabin() const;
    engine::Transform* root() const;

    // A block put down: a new one joins the list; both are parented and linked to the vehicle.
    void Attach(engine::GameObject& block, bool isNew);
    void DropVanished();
    void CenterOfMass();

    // Saves the vehicle as it stands (blocks destroyed this frame are left out), with the
    // store writes that move value along with it in the same commit.
    void SaveNow(const StoreWrites& writes = {});
    // Reloads from the file.
    void Reload();
    // The vehicle as its file would hold it now (blocks destroyed this frame left out).
    SaveArrVehicle Record() const;
    // Writes a record as the slot's vehicle file, whatever stands now, in one commit with the
    // store writes; Reload() builds it.
    bool WriteFile(const SaveArrVehicle& record, const StoreWrites& writes = {});

private:
    engine::Weak<VehicleController> vehicle_;
};

}  // namespace game
