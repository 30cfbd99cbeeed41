/*
 * Carries a mirrored partner along with the block in hand, from pick-up to release. Taken creates
 * or finds the image, Snapped records where the held block hangs and shows the image, and Sync
 * then poses and tints it by what Refusal answers. PutDown or Delete settles the image and clears
 * image_, so the Released that follows only cleans up an image neither of them handled. A null
 * image_ means the block moves alone, and the steps then leave the vehicle untouched.
 */
#include "game/garage/mirror_building.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/block_catalog.h"
#include "game/core/connection_point.h"
#include "game/core/player_prefs_safe.h"
#include "game/core/pref_keys.h"
#include "game/garage/block_fit.h"
#include "game/garage/block_placement.h"
#include "game/garage/block_selection.h"
#include "game/garage/connection_rules.h"
#include "game/garage/garage_context.h"

namespace game {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

void SetColliders(GameObject& block, bool enabled) {
    for (engine::Collider* c : block.GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(enabled);
}

// Takes the root's own turn out of the block's: with the root at 90 degrees about Y and the block
// at 120, the local turn is 30. Mirroring needs this space because the centre plane is the root's
// local x = 0.
Pose LocalPose(const engine::Transform& root, const engine::Transform& block) {
    const Quaternion inverse = engine::math::Inverse(root.rotation());
    return {root.InverseTransformPoint(block.position()),
            engine::math::Normalize(inverse * block.rotation())};
}

}  // namespace

// The image is made or found only in Taken, so a switch with a block already in hand would not
// match what that block carries.
bool MirrorBuilding::SetEnabled(bool on) {
    if (placement_.blockInHand()) return false;
    enabled_ = on;
    return true;
}

// State from the previous block is cleared before any early return, so a block without an image
// cannot act on an old one.
void MirrorBuilding::Taken(bool isNew) {
    image_ = nullptr;
    snapped_ = false;
    imageMaterials_.clear();
    GameObject* block = placement_.heldBlock();
    if (!enabled_ || !block) return;
    auto definition = BlockCatalog::Find(block->name());
    axis_ = definition ? mirror_pose::ChooseAxis(**definition) : MirrorAxis::Y;
    GameObject* image = nullptr;
    if (isNew) {
        std::shared_ptr<engine::Template> tpl = engine::Resources::Load("Blocks/" + block->name());
        if (!tpl) return;
        image = engine::Instantiate(*tpl);
        image->SetName(block->name());
        image->SetActive(false);  // shown once the block in hand sits on the vehicle
    } else {
        image = FindPlacedImage(*block);
        if (!image) return;  // a block without its image on the vehicle moves alone
    }
    // In hand the image must not take part in physics queries; PutDown or Released turns its
    // colliders on again.
    SetColliders(*image, false);
    ConnectionPoint* cp = image->GetComponent<ConnectionPoint>();
    // The image's real materials are gathered before Tint below overwrites them. Stored ones are
    // used only when there is one set per renderer; otherwise the renderers' present materials are
    // copied.
    if (!isNew && cp && cp->ownMaterials.size() == cp->meshRenderer.size()) {
        imageMaterials_ = cp->ownMaterials;
    } else if (cp) {
        // A missing renderer still gets an empty set, which keeps the indexes in step with
        // meshRenderer for ShowOwnMaterials.
        for (const auto& renderer : cp->meshRenderer)
            imageMaterials_.push_back(renderer ? renderer->materials : MaterialArray{});
    }
    image_ = image;
    imageIsNew_ = isNew;
    Tint(placement_.green());
}

// Must run while the block still stands where it was placed, since its pose says where the image
// should be. A block at local x = 1.5 looks for one of the same name at x = -1.5, within
// kSamePlace and kSameTurn. A block on the centre plane may mirror onto itself, so it is skipped.
// The first match in list order wins.
GameObject* MirrorBuilding::FindPlacedImage(GameObject& block) const {
    engine::Transform* root = context_.vehicle().root();
    if (!root) return nullptr;
    const Pose wanted = mirror_pose::Mirror(LocalPose(*root, block.transform()), axis_);
    for (ConnectionPoint* cp : context_.vehicle().Blocks()) {
        GameObject* other = cp->gameObject();
        if (other == &block || other->name() != block.name() || other->IsPendingDestroy()) continue;
        const Pose pose = LocalPose(*root, other->transform());
        if (engine::math::Distance(pose.position, wanted.position) < kSamePlace &&
            engine::math::Angle(pose.rotation, wanted.rotation) < kSameTurn)
            return other;
    }
    return nullptr;
}

// The anchor is kept in root space, so it stays valid when the vehicle moves or the block is
// turned afterwards. It must be set before Sync, whose Refusal call reads it.
void MirrorBuilding::Snapped() {
    GameObject* block = placement_.heldBlock();
    engine::Transform* root = context_.vehicle().root();
    if (!block || !root) return;
    snapped_ = true;
    anchorLocal_ = root->InverseTransformPoint(block->transform().position());
    anchorOutLocal_ = root->InverseTransformDirection(block->transform().rotation() * Vector3(-1, 0, 0));
    if (GameObject* image = image_.get()) image->SetActive(true);
    Sync();
}

// On false the outputs are left unset, so the caller must not use them.
bool MirrorBuilding::ImagePose(Vector3& position, Quaternion& rotation) const {
    GameObject* block = placement_.heldBlock();
    engine::Transform* root = context_.vehicle().root();
    if (!block || !root) return false;
    const Pose mirrored = mirror_pose::Mirror(LocalPose(*root, block->transform()), axis_);
    position = root->TransformPoint(mirrored.position);
    rotation = engine::math::Normalize(root->rotation() * mirrored.rotation);
    return true;
}

void MirrorBuilding::Sync() {
    GameObject* image = image_.get();
    // Before the first snap there is no anchor for this block, and the image has no place to
    // stand.
    if (!image || !snapped_) return;
    Vector3 position;
    Quaternion rotation;
    if (!ImagePose(position, rotation)) return;
    image->transform().SetPositionAndRotation(position, rotation);
    Tint(Refusal().empty() ? placement_.green() : placement_.red());
}

// Tests the image where it stands now, so Sync has to have posed it first. The first failing test
// gives the reason shown. With no image the answer is empty: a block moving alone is never refused
// here.
std::string MirrorBuilding::Refusal() {
    GameObject* image = image_.get();
    GameObject* block = placement_.heldBlock();
    engine::Transform* root = context_.vehicle().root();
    if (!image || !block || !root) return {};
    ConnectionPoint* held = block->GetComponent<ConnectionPoint>();
    ConnectionPoint* cp = image->GetComponent<ConnectionPoint>();
    if (!held || !cp) return {};
    // The placement box of the block in hand reaching over the plane meets its own image.
    const engine::Transform& heldBox = held->correctPos ? *held->correctPos : block->transform();
    const Quaternion boxTurn = engine::math::Inverse(root->rotation()) * block->transform().rotation();
    if (mirror_pose::CrossesCentrePlane(root->InverseTransformPoint(heldBox.position()), held->sizeDraw,
                                        boxTurn))
        return kOnCentrePlane;
    if (CollisionBlock(*cp)) return kCollides;
    Vector3 point = anchorLocal_;
    // The anchor is reflected straight across the plane, whatever axis_ is: (0.5, 1, 2) becomes
    // (-0.5, 1, 2), and an outward direction of (1, 0, 0) becomes (-1, 0, 0).
    point.x = -point.x;
    Vector3 out = anchorOutLocal_;
    out.x = -out.x;
    if (!HasFreePointFor(root->TransformPoint(point), root->TransformDirection(out))) return kNoConnection;
    if (imageIsNew_) {
        // Neither block of a new pair has left the stock yet, so both must still be counted there;
        // a stock of 1 is refused.
        if (PlayerPrefsSafe::GetInt(selection_.createName) < 2) return kNotInStock;
        constexpr int kMostEntries = static_cast<int>(SaveArrVehicle::kMaxEntries) + 1;
        const int capacity = std::min(PlayerPrefsSafe::GetInt(keys::spaceBlockSelf), kMostEntries);
        // A new pair is not in the block list yet, hence the 2. With a capacity of 20, 18 entries
        // pass and 19 are refused.
        if (context_.vehicle().EntryCount() + 2 > capacity) return kOverCapacity;
    }
    return {};
}

bool MirrorBuilding::HasFreePointFor(Vector3 worldPoint, Vector3 worldOut) const {
    GameObject* block = placement_.heldBlock();
    GameObject* image = image_.get();
    for (ConnectionPoint* cp : context_.vehicle().Blocks()) {
        GameObject* owner = cp->gameObject();
        // The pair's own points cannot carry the image, nor can those of a block about to vanish.
        if (owner == block || owner == image || owner->IsPendingDestroy()) continue;
        for (engine::Transform* p : cp->pointConnection) {
            if (!p || engine::math::Distance(p->position(), worldPoint) >= kNearPoint) continue;
            // A cosine of 0.99 allows about 8 degrees between the two directions.
            if (glm::dot(p->rotation() * Vector3(-1, 0, 0), worldOut) < kSameFacing) continue;
            if (connection_rules::IsFreePoint(*p)) return true;
        }
    }
    return false;
}

// Returns 1 for a new image, which the caller takes from the stock, and 0 for a placed one, which
// already left it.
int MirrorBuilding::PutDown() {
    GameObject* image = image_.get();
    if (!image) return 0;
    context_.vehicle().Attach(*image, imageIsNew_);
    SetColliders(*image, true);
    // Reads image_, so it has to run before image_ is cleared.
    ShowOwnMaterials();
    if (ConnectionPoint* cp = image->GetComponent<ConnectionPoint>()) cp->ownMaterials = imageMaterials_;
    // Without this, Released would destroy a new image that has just been put down.
    image_ = nullptr;
    return imageIsNew_ ? 1 : 0;
}

// The reverse count of PutDown: a placed image goes back to the stock, a new one never left it.
int MirrorBuilding::Delete() {
    GameObject* image = image_.get();
    if (!image) return 0;
    engine::Destroy(image);
    image_ = nullptr;
    return imageIsNew_ ? 0 : 1;
}

void MirrorBuilding::Released() {
    // A new image whose block was thrown away goes with it.
    if (GameObject* image = image_.get()) {
        if (imageIsNew_) {
            engine::Destroy(image);
        } else {
            // A placed image survives the release; only its colliders and materials are restored,
            // not an earlier pose.
            SetColliders(*image, true);
            ShowOwnMaterials();
        }
    }
    image_ = nullptr;
    snapped_ = false;
}

void MirrorBuilding::Tint(const std::shared_ptr<engine::Material>& material) {
    GameObject* image = image_.get();
    ConnectionPoint* cp = image ? image->GetComponent<ConnectionPoint>() : nullptr;
    if (!cp || !material) return;
    // Each material slot is overwritten but the number of slots stays, so the saved sets still
    // fit.
    for (const auto& ref : cp->meshRenderer)
        if (engine::MeshRenderer* renderer = ref.get())
            std::fill(renderer->materials.begin(), renderer->materials.end(), material);
}

void MirrorBuilding::ShowOwnMaterials() {
    GameObject* image = image_.get();
    ConnectionPoint* cp = image ? image->GetComponent<ConnectionPoint>() : nullptr;
    if (!cp) return;
    // Both sizes bound the loop, as the saved sets can be fewer than the renderers.
    for (size_t i = 0; i < cp->meshRenderer.size() && i < imageMaterials_.size(); ++i)
        if (engine::MeshRenderer* renderer = cp->meshRenderer[i].get())
            renderer->materials = imageMaterials_[i];
}

}  // namespace game
