#include "game/combat/blast.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/core/block_definition.h"
#include "game/core/checked_math.h"
#include "game/core/connection_point.h"
#include "game/core/damage_data.h"
#include "game/core/vehicle_layer.h"
#include "game/vehicle/block_damage.h"

using namespace engine;

namespace game {

namespace {

// The body that carries the whole hierarchy: the vehicle root rather than a wheel's own body.
Rigidbody* TopmostBody(const Collider& collider) {
    Rigidbody* top = nullptr;
    for (Transform* t = collider.transform(); t; t = t->parent())
        if (auto* body = t->gameObject()->GetComponent<Rigidbody>()) top = body;
    return top;
}

void Push(const Blast& blast, const Collider& collider) {
    if (!collider.attachedRigidbody()) return;
    Rigidbody* body = TopmostBody(collider);
    if (!body) return;
    const float strength = body->mass() * blast.pushPerMass;
    // The upward modifier equals the strength: the push comes mostly from below.
    body->AddExplosionForce(strength, blast.center, blast.radius, strength, ForceMode::Impulse);
}

int32_t BudgetLoss(const Blast& blast, float distance) {
    const double d = distance;
    return TruncateToInt32(blast.falloff == BudgetFalloff::DistanceSquared ? d * d : d);
}

// The block hit by a collider: its own block component, or that of its parent (wheel and
// part colliders sit one level below their block).
ConnectionPoint* BlockOf(const Collider& collider) {
    if (auto* own = collider.gameObject()->GetComponent<ConnectionPoint>()) return own;
    if (Transform* parent = collider.transform()->parent())
        return parent->gameObject()->GetComponent<ConnectionPoint>();
    return nullptr;
}

bool UnderShooter(const Blast& blast, const Collider& collider) {
    return blast.shooter && collider.transform()->IsChildOf(blast.shooter);
}

}  // namespace

int ApplyBlast(const Blast& blast, const DamageNumber& showNumber) {
    int32_t budget = blast.budget;
    int messages = 0;
    for (Collider* collider : Physics::OverlapSphere(blast.center, blast.radius)) {
        if (!collider || collider->IsPendingDestroy() || UnderShooter(blast, *collider)) continue;
        Push(blast, *collider);
        if (blast.isClient || collider->gameObject()->layer() != kVehicleLayer) continue;
        const Vector3 position = collider->transform()->position();
        budget = SaturatingSubtract(budget, BudgetLoss(blast, glm::length(position - blast.center)));
        if (budget <= 0) continue;
        ConnectionPoint* block = BlockOf(*collider);
        if (!block) continue;
        ApplyDamage(*block, DamageData{budget, blast.attacker, blast.weapon});
        ++messages;
        if (showNumber) showNumber(budget, position);
    }
    return messages;
}

}  // namespace game
