#pragma once
// The blocks of a vehicle root: the block list (entry 0 is the cabin), the bodies of the powered
// wheels with their ground-probe offsets, the weapons, and the cabin's block component.
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace game {

class ConnectionPoint;
class VehicleWeapon;

class VehicleBlocks {
public:
    using Entry = engine::Weak<engine::GameObject>;

    struct Wheel {
        engine::Weak<engine::Rigidbody> body;
        float probeOffset = 0;  // the ground probe starts this far below the body's centre
    };

    const std::vector<Entry>& blocks() const { return blocks_; }
    size_t count() const { return blocks_.size(); }
    void Add(engine::GameObject* block) { blocks_.emplace_back(block); }
    // Destroys every block but the cabin and forgets the wheels and weapons they brought.
    void RemoveAllButCabin();
    // Forgets the blocks that no longer exist.
    void DropVanished();
    // Forgets also the blocks destroyed this frame (still there until the frame ends).
    void DropBeingDestroyed();
    // Forgets the blocks that no longer exist or whose strength is 0 or less.
    void DropBroken();
    // The block component of entry i, or null.
    ConnectionPoint* BlockAt(size_t i) const;

    ConnectionPoint* cabin() const;
    void SetCabin(ConnectionPoint* cabin);

    const std::vector<Wheel>& wheels() const { return wheels_; }
    void AddWheel(engine::Rigidbody* body, float probeOffset);
    void ForgetWheel(size_t i);

    const std::vector<engine::Weak<VehicleWeapon>>& weapons() const { return weapons_; }
    void AddWeapon(VehicleWeapon* weapon);
    void DropVanishedWeapons();

    // Centre of the blocks' visible bounds over every entry (a vanished one counts as the origin).
    engine::Vector3 SumOfCentres() const;
    // Number of blocks named like that.
    int CountNamed(std::string_view name) const;

private:
    std::vector<Entry> blocks_;
    std::vector<Wheel> wheels_;
    std::vector<engine::Weak<VehicleWeapon>> weapons_;
    engine::Weak<ConnectionPoint> cabin_;
};

}  // namespace game
