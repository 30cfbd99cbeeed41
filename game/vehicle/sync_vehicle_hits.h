#pragma once
// What a block reports through the online vehicle component: hits on other players' blocks,
// its own blocks set to strength 0, and requests to merge the vehicle's meshes again. The
// online vehicle component implements it; tests use a recording one.
#include <cstdint>
#include <string>

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

class SyncVehicleHits {
public:
    virtual ~SyncVehicleHits() = default;
    virtual void BlockShot(const std::string& PlayerID, int32_t serialNumberBlock, int32_t _damage) = 0;
    virtual void DestBlock(int32_t serialNumberBlock) = 0;
    virtual void CombineBlock() = 0;

    // The component on that object that takes the reports, or null.
    static SyncVehicleHits* On(const engine::GameObject& object);
    static SyncVehicleHits* Of(engine::Component* component);
};

}  // namespace game
