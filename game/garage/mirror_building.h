#pragma once
// Mirror building: while it is on, the block in hand brings its mirror image across the
// cabin's centre plane along. A new block brings a new one of the same kind; a placed block
// that has its image on the vehicle lifts that image with it. Both are turned, confirmed and
// deleted together, or neither is.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/render/material.h"
#include "game/garage/mirror_pose.h"

namespace engine {
class GameObject;
}

namespace game {

class BlockPlacement;
class ConnectionPoint;
class GarageContext;
struct BlockSelection;

class MirrorBuilding {
public:
    // Localisation keys of the reasons the image cannot stand.
    static constexpr const char* kOnCentrePlane = "text_mirror_centre";
    static constexpr const char* kCollides = "text_mirror_collides";
    static constexpr const char* kNoConnection = "text_mirror_no_connection";
    static constexpr const char* kNotInStock = "text_mirror_no_stock";
    static constexpr const char* kOverCapacity = "text_mirror_capacity";

    static constexpr float kSamePlace = 0.05f;   // units: a placed block is another's image
    static constexpr float kSameTurn = 2.0f;     // degrees
    static constexpr float kNearPoint = 0.1f;    // units: the image hangs on a point this near
    static constexpr float kSameFacing = 0.99f;  // cosine between the point's and the image's -X

    MirrorBuilding(GarageContext& context, BlockPlacement& placement, BlockSelection& selection)
        : context_(context), placement_(placement), selection_(selection) {}

    bool enabled() const { return enabled_; }
    // Ignored while a block is in hand; false then.
    bool SetEnabled(bool on);

    void Taken(bool isNew);
    void Snapped();
    void Sync();
    // A localisation key, or empty when the pair may be put down.
    std::string Refusal();
    int PutDown();
    int Delete();
    void Released();

    engine::GameObject* image() const { return image_.get(); }

private:
    using MaterialArray = std::vector<std::shared_ptr<engine::Material>>;

    engine::GameObject* FindPlacedImage(engine::GameObject& block) const;
    bool ImagePose(engine::Vector3& position, engine::Quaternion& rotation) const;
    bool HasFreePointFor(engine::Vector3 worldPoint, engine::Vector3 worldOut) const;
    void Tint(const std::shared_ptr<engine::Material>& material);
    void ShowOwnMaterials();

    GarageContext& context_;
    BlockPlacement& placement_;
    BlockSelection& selection_;
    bool enabled_ = false;
    engine::Weak<engine::GameObject> image_;
    bool imageIsNew_ = false;
    bool snapped_ = false;
    MirrorAxis axis_ = MirrorAxis::Y;
    engine::Vector3 anchorLocal_{0};  // where the block in hand hangs, in the root's space
    engine::Vector3 anchorOutLocal_{0};
    std::vector<MaterialArray> imageMaterials_;
};

}  // namespace game
