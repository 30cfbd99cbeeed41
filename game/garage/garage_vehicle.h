#pragma once
// The garage's one door to the vehicle root: its block list, mass centre, save and reload all
// pass through here. It also owns the delayed save after a confirm or delete, so the owned
// stock and the vehicle file change together: a pending save is flushed before any reload,
// scene change or quit.
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class ConnectionPoint;
class VehicleControll;

class GarageVehicle {
public:
    static constexpr float kSaveDelay = 0.4f;  // seconds for removed blocks to vanish first

    void Bind(VehicleControll* vehicle);
    bool bound() const;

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

    // Saves the vehicle as it stands (blocks destroyed this frame are left out).
    void SaveNow();
    void ScheduleSave();
    bool savePending() const { return saveDue_.has_value(); }
    // Writes a pending save now; true when one was written.
    bool FlushSave();
    // Writes a pending save once its delay is over; true when it did.
    bool SaveIfDue();
    // Reloads from the file, after a pending save is written.
    void Reload();

private:
    engine::Weak<VehicleControll> vehicle_;
    std::optional<float> saveDue_;
};
