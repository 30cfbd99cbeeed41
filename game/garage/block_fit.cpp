// The garage's placement test, reach test and red flash of a block.
#include "game/garage/block_fit.h"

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
constexpr float kNoLimit = 999.0f;
constexpr double kRedFlashSeconds = 3.0;

// Stops at the shorter of the two lists, so a renderer without a stored material set keeps what it
// shows.
engine::Routine DefMaterial(ConnectionPoint& block) {
    co_await engine::WaitForSeconds(kRedFlashSeconds);
    for (size_t i = 0; i < block.meshRenderer.size() && i < block.ownMaterials.size(); ++i)
        if (engine::MeshRenderer* renderer = block.meshRenderer[i].get())
            renderer->materials = block.ownMaterials[i];
}
}  // namespace

bool CollisionBlock(const ConnectionPoint& block) {
    const engine::Transform& self = *block.transform();
    // A set correctPos moves only the centre of the test box; the rotation still comes from the
    // block itself.
    const engine::Vector3 center = block.correctPos ? block.correctPos->position() : self.position();
    bool blocked = false;
    for (engine::Collider* other :
         engine::Physics::OverlapBox(center, block.sizeDraw, self.rotation(), engine::Physics::AllLayers)) {
        // The block's own parts (a wheel's axle, a turret's barrel) never block it.
        if (other->transform()->IsChildOf(&self)) continue;
        blocked = true;
        break;
    }
    // A limit can only turn the answer to blocked. With a required 90, angles from 85 to 95 pass;
    // an axis holding exactly kNoLimit is skipped.
    if (block.limitRot) {
        const engine::Vector3 euler = self.eulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
            if (block.limRot[axis] == kNoLimit) continue;
            // No wrap-around: a required 0 is not met by 359.9.
            if (std::fabs(block.limRot[axis] - euler[axis]) > kRotationTolerance) blocked = true;
        }
    }
    return blocked;
}

void CheckConnect(ConnectionPoint& block) {
    // The mark doubles as the visited flag, so a ring of connected blocks ends the recursion. A
    // block without hit points is neither marked nor passed through.
    if (block.checkLinkBlock || block.blockHP <= 0) return;
    block.checkLinkBlock = true;
    for (engine::Transform* point : block.pointConnection) {
        if (!point) continue;
        engine::RaycastHit hit;
        if (!connection_rules::CastConnectionRay(*point, hit)) continue;
        ConnectionPoint* next = connection_rules::BlockOf(hit);
        // The walk never enters the cabin, so blocks joined only through it are not reached from
        // one another.
        if (next && next->gameObject()->name() != kCabinName) CheckConnect(*next);
    }
}

void ChangeMaterial(ConnectionPoint& block) {
    // Nothing is saved here: ownMaterials must already hold the block's real materials, because
    // DefMaterial restores from it.
    std::shared_ptr<engine::Material> red = engine::Material::Load("Materials/TranspRed");
    for (const auto& ref : block.meshRenderer)
        if (engine::MeshRenderer* renderer = ref.get())
            for (auto& slot : renderer->materials) slot = red;
    block.StartCoroutine(DefMaterial(block));
}

}  // namespace game
