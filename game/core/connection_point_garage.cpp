// The garage's placement test, reach test and red flash of a block.
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "game/core/connection_point.h"
#include "game/garage/connection_rules.h"

namespace game {

namespace {
constexpr float kRotationTolerance = 5.0f;  // degrees
// Equals the default of each limRot axis, so an axis left alone is not tested.
constexpr float kNoLimit = 999.0f;
constexpr double kRedFlashSeconds = 3.0;
}  // namespace

// True means the block may not stand here, either because something foreign overlaps its box or
// because its rotation breaks a limit.
bool ConnectionPoint::CollisionBlock() {
    const engine::Transform& self = *transform();
    const engine::Vector3 center = correctPos ? correctPos->position() : self.position();
    bool blocked = false;
    for (engine::Collider* other :
         engine::Physics::OverlapBox(center, sizeDraw, self.rotation(), engine::Physics::AllLayers)) {
        // The block's own parts (a wheel's axle, a turret's barrel) never block it.
        if (other->transform()->IsChildOf(&self)) continue;
        // One foreign collider settles it, so the rest are not looked at.
        blocked = true;
        break;
    }
    if (limitRot) {
        const engine::Vector3 euler = self.eulerAngles();
        // Each limited axis is tested by itself: with 90 required, 94 passes and 96 blocks.
        for (int axis = 0; axis < 3; ++axis) {
            if (limRot[axis] == kNoLimit) continue;
            // No wrap-around: a required 0 is not met by 359.9.
            if (std::fabs(limRot[axis] - euler[axis]) > kRotationTolerance) blocked = true;
        }
    }
    return blocked;
}

// Walks depth first from this block and marks each block it reaches. A mark left from an earlier
// walk stops it at once, so marks must be cleared before a new test.
void ConnectionPoint::CheckConnect() {
    if (checkLinkBlock || blockHP <= 0) return;
    // Marked before the recursion, otherwise two blocks that touch each other would call back and
    // forth without end.
    checkLinkBlock = true;
    for (engine::Transform* point : pointConnection) {
        if (!point) continue;
        engine::RaycastHit hit;
        if (!connection_rules::CastConnectionRay(*point, hit)) continue;
        ConnectionPoint* next = connection_rules::BlockOf(hit);
        // The walk does not enter the cabin from a neighbour.
        if (next && next->gameObject()->name() != connection_rules::kCabinName) next->CheckConnect();
    }
}

void ConnectionPoint::ChangeMaterial() {
    std::shared_ptr<engine::Material> red = engine::Material::Load("Materials/TranspRed");
    // Loaded once and shared by all slots; the number of slots per renderer stays as it was.
    for (const auto& ref : meshRenderer)
        if (engine::MeshRenderer* renderer = ref.get())
            for (auto& slot : renderer->materials) slot = red;
    StartCoroutine(DefMaterial());
}

engine::Routine ConnectionPoint::DefMaterial() {
    co_await engine::WaitForSeconds(kRedFlashSeconds);
    // Pairs renderers and saved materials by index and stops at the shorter list, so a renderer
    // without a saved entry is left alone.
    for (size_t i = 0; i < meshRenderer.size() && i < ownMaterials.size(); ++i)
        if (engine::MeshRenderer* renderer = meshRenderer[i].get()) renderer->materials = ownMaterials[i];
}

}  // namespace game
