#include "game/garage/garage_vehicle.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/core/connection_point.h"
#include "game/vehicle/vehicle_controll.h"

void GarageVehicle::Bind(VehicleControll* vehicle) {
    vehicle_ = vehicle;
}

bool GarageVehicle::bound() const {
    return static_cast<bool>(vehicle_);
}

int GarageVehicle::EntryCount() const {
    VehicleControll* v = vehicle_.get();
    return v ? static_cast<int>(v->listBlock.size()) : 0;
}

int GarageVehicle::RocketTurrets() const {
    VehicleControll* v = vehicle_.get();
    return v ? v->curRockets : 0;
}

std::vector<ConnectionPoint*> GarageVehicle::Blocks() const {
    std::vector<ConnectionPoint*> out;
    VehicleControll* v = vehicle_.get();
    if (!v) return out;
    for (const auto& entry : v->listBlock)
        if (engine::GameObject* obj = entry.get())
            if (ConnectionPoint* cp = obj->GetComponent<ConnectionPoint>()) out.push_back(cp);
    return out;
}

ConnectionPoint* GarageVehicle::Cabin() const {
    VehicleControll* v = vehicle_.get();
    if (!v || v->listBlock.empty()) return nullptr;
    engine::GameObject* obj = v->listBlock[0].get();
    return obj ? obj->GetComponent<ConnectionPoint>() : nullptr;
}

engine::Transform* GarageVehicle::root() const {
    VehicleControll* v = vehicle_.get();
    return v ? v->transform() : nullptr;
}

void GarageVehicle::Attach(engine::GameObject& block, bool isNew) {
    VehicleControll* v = vehicle_.get();
    if (!v) return;
    if (isNew) v->listBlock.emplace_back(&block);
    block.transform().SetParent(v->transform(), true);
    if (ConnectionPoint* cp = block.GetComponent<ConnectionPoint>()) cp->vehicleControll = v;
}

void GarageVehicle::DropVanished() {
    if (VehicleControll* v = vehicle_.get()) v->CheckNullBlock();
}

void GarageVehicle::CenterOfMass() {
    if (VehicleControll* v = vehicle_.get()) v->CenterOfMass();
}

void GarageVehicle::SaveNow() {
    VehicleControll* v = vehicle_.get();
    if (!v || v->gameObject()->IsPendingDestroy()) return;
    // A block deleted this frame is still there until the frame ends; it must not be written.
    std::erase_if(v->listBlock,
                  [](const engine::Weak<engine::GameObject>& e) { return !e || e->IsPendingDestroy(); });
    v->SaveVehicle();
}

void GarageVehicle::Reload() {
    if (VehicleControll* v = vehicle_.get()) v->LoadVehicle(false);
}
