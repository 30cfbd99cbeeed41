/*
 * Passes the garage's requests on to the vehicle controller it is bound to, held by a weak
 * reference that each method resolves anew. Before Bind, or once the vehicle is gone, queries
 * answer false, zero, null or empty and commands do nothing.
 */
#include "game/garage/garage_vehicle.h"

#include "engine/core/game_object.h"
#include "game/core/connection_point.h"
#include "game/core/save_load_data.h"
#include "game/garage/screenshot_helper.h"
#include "game/vehicle/vehicle_controller.h"

namespace game {

void GarageVehicle::Bind(VehicleController* vehicle) {
    vehicle_ = vehicle;
}

bool GarageVehicle::bound() const {
    return static_cast<bool>(vehicle_);
}

bool GarageVehicle::assembling() const {
    VehicleController* v = vehicle_.get();
    // False also when no vehicle is bound, so this alone does not prove there is a vehicle to work
    // on.
    return v && v->assembly().assembling();
}

int GarageVehicle::EntryCount() const {
    VehicleController* v = vehicle_.get();
    return v ? static_cast<int>(v->blocks().count()) : 0;
}

int GarageVehicle::RocketTurrets() const {
    VehicleController* v = vehicle_.get();
    return v ? v->stats().rockets() : 0;
}

// Entries whose object or ConnectionPoint is gone are skipped, so the result can be shorter than
// EntryCount() and its indexes need not match the list's.
std::vector<ConnectionPoint*> GarageVehicle::Blocks() const {
    std::vector<ConnectionPoint*> out;
    VehicleController* v = vehicle_.get();
    if (!v) return out;
    for (const auto& entry : v->blocks().blocks())
        if (engine::GameObject* obj = entry.get())
            if (ConnectionPoint* cp = obj->GetComponent<ConnectionPoint>()) out.push_back(cp);
    return out;
}

ConnectionPoint* GarageVehicle::Cabin() const {
    VehicleController* v = vehicle_.get();
    return v ? v->blocks().BlockAt(0) : nullptr;
}

engine::Transform* GarageVehicle::root() const {
    VehicleController* v = vehicle_.get();
    return v ? v->transform() : nullptr;
}

void GarageVehicle::Attach(engine::GameObject& block, bool isNew) {
    VehicleController* v = vehicle_.get();
    if (!v) return;
    // A placed block keeps its entry while in hand; adding it again would count it twice.
    if (isNew) v->blocks().Add(&block);
    block.transform().SetParent(v->transform(), true);
    if (ConnectionPoint* cp = block.GetComponent<ConnectionPoint>()) cp->vehicle = v;
}

void GarageVehicle::DropVanished() {
    if (VehicleController* v = vehicle_.get()) v->breakage().ForgetRemovedBlocks();
}

void GarageVehicle::CenterOfMass() {
    if (VehicleController* v = vehicle_.get()) v->centreMarker().Update(v->blocks());
}

void GarageVehicle::SaveNow(const StoreWrites& writes) {
    VehicleController* v = vehicle_.get();
    // A root already marked for destruction is not written, so a vehicle on its way out cannot
    // replace the slot's file.
    if (!v || v->gameObject()->IsPendingDestroy()) return;
    v->assembly().Save(writes);
    // Every saved vehicle gets its slot picture.
    ScreenshotHelper::TakeScreenshotStatic(ScreenshotHelper::kWidth, ScreenshotHelper::kHeight);
    ScreenshotHelper::LoadTextureStatic();
}

// Without a vehicle this is a default-constructed record, not an error; bound() tells the two
// apart.
SaveArrVehicle GarageVehicle::Record() const {
    VehicleController* v = vehicle_.get();
    return v ? v->assembly().CurrentRecord() : SaveArrVehicle{};
}

// False when there is no usable vehicle or no SaveLoadData, and then neither the record nor the
// store writes are handed on.
bool GarageVehicle::WriteFile(const SaveArrVehicle& record, const StoreWrites& writes) {
    VehicleController* v = vehicle_.get();
    if (!v || v->gameObject()->IsPendingDestroy() || !SaveLoadData::Current()) return false;
    return SaveLoadData::Current()->SaveData(record, writes);
}

void GarageVehicle::Reload() {
    if (VehicleController* v = vehicle_.get()) v->assembly().Reload();
}

}  // namespace game
