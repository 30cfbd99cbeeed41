/*
 * Holds the lists behind one vehicle as weak references, so an object destroyed elsewhere leaves
 * an empty entry until a Drop method erases it. Callers that use entries unchecked must drop the
 * vanished ones first. Erasing keeps the order of the rest, but shifts the indices after it.
 */
#include "game/vehicle/vehicle_blocks.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/connection_point.h"
#include "game/vehicle/vehicle_weapon.h"

using namespace engine;

namespace game {

void VehicleBlocks::RemoveAllButCabin() {
    // Runs backwards so that erasing does not shift entries still to be visited: with 3 entries i
    // takes 2, then 1, and stops before the cabin at 0. An empty list is left alone.
    for (size_t i = blocks_.size(); i-- > 1;) {
        if (GameObject* obj = blocks_[i].get()) engine::Destroy(obj);
        blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    wheels_.clear();
    weapons_.clear();
}

void VehicleBlocks::DropVanished() {
    std::erase_if(blocks_, [](const Entry& e) { return !e; });
}

void VehicleBlocks::DropBeingDestroyed() {
    std::erase_if(blocks_, [](const Entry& e) { return !e || e->IsPendingDestroy(); });
}

void VehicleBlocks::DropBroken() {
    std::erase_if(blocks_, [](const Entry& e) {
        if (!e) return true;
        ConnectionPoint* cp = e->GetComponent<ConnectionPoint>();
        // A block without a ConnectionPoint has no strength to judge by and stays listed.
        return cp && cp->GetBlockHP() <= 0;
    });
}

ConnectionPoint* VehicleBlocks::BlockAt(size_t i) const {
    // An index past the end gives null, just like a vanished entry.
    GameObject* obj = i < blocks_.size() ? blocks_[i].get() : nullptr;
    return obj ? obj->GetComponent<ConnectionPoint>() : nullptr;
}

ConnectionPoint* VehicleBlocks::cabin() const {
    return cabin_.get();
}

void VehicleBlocks::SetCabin(ConnectionPoint* cabin) {
    cabin_ = cabin;
}

void VehicleBlocks::AddWheel(Rigidbody* body, float probeOffset) {
    wheels_.push_back({body, probeOffset});
}

void VehicleBlocks::AddWeapon(VehicleWeapon* weapon) {
    weapons_.emplace_back(weapon);
}

void VehicleBlocks::ForgetWheel(size_t i) {
    if (i < wheels_.size()) wheels_.erase(wheels_.begin() + static_cast<std::ptrdiff_t>(i));
}

void VehicleBlocks::DropVanishedWeapons() {
    std::erase_if(weapons_, [](const Weak<VehicleWeapon>& g) { return !g; });
}

Vector3 VehicleBlocks::SumOfCentres() const {
    Vector3 sum(0);
    // This is a plain sum; the caller divides by count() to get the average. Blocks without a
    // renderer add their own position.
    for (const Entry& entry : blocks_) {
        GameObject* obj = entry.get();
        if (!obj) continue;
        if (auto* r = obj->GetComponent<MeshRenderer>())
            sum += r->bounds().center;
        else
            sum += obj->transform().position();
    }
    return sum;
}

int VehicleBlocks::CountNamed(std::string_view name) const {
    return static_cast<int>(std::count_if(blocks_.begin(), blocks_.end(),
                                          [name](const Entry& e) { return e && e->name() == name; }));
}

}  // namespace game
