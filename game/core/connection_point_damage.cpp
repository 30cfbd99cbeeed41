// Block damage and breaking off: hits lower a block's strength; at 0 it leaves the vehicle as a
// loose body, and the vehicle re-checks what still hangs on the cabin.
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/fixed_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/combat/gun_vehicle.h"
#include "game/combat/targets_helper.h"
#include "game/core/checked_math.h"
#include "game/core/connection_point.h"
#include "game/core/damage_data.h"
#include "game/vehicle/sync_vehicle_hits.h"
#include "game/vehicle/vehicle_controller.h"
#include "game/vehicle/wheel_vehicle.h"

using namespace engine;

namespace game {

namespace {
constexpr float kLooseMass = 10.0f;
constexpr float kThrowImpulse = 75.0f;
constexpr float kLooseLifetime = 10.0f;

void PlayHitSound(ConnectionPoint& block) {
    AudioSource* source = block.myAudio.get();
    if (!source || block.sndMetalHit.empty()) return;
    int pick = Random::Range(0, static_cast<int>(block.sndMetalHit.size()));
    if (block.sndMetalHit[pick]) source->PlayOneShot(block.sndMetalHit[pick]);
}

VehicleController* VehicleOf(const ConnectionPoint& block) {
    Component* c = block.vehicle.get();
    return c && !c->IsPendingDestroy() ? dynamic_cast<VehicleController*>(c) : nullptr;
}

// Hits on a computer-driven enemy count for the player's results; hits on the player's own
// vehicle (even while the computer drives it) do not.
bool IsEnemyComputer(const ConnectionPoint& block) {
    VehicleController* v = VehicleOf(block);
    return v && v->IsComputerDriven() && !v->IsPlayerVehicle();
}

SyncVehicleHits* SyncOnRoot(ConnectionPoint& block) {
    return SyncVehicleHits::On(*block.transform()->root()->gameObject());
}

}  // namespace

void ConnectionPoint::ApplyDamage(const DamageData& tempData) {
    if (blockHP <= 0) return;
    if (!netController) {
        blockHP = SaturatingSubtract(blockHP, tempData.damage);
        PlayHitSound(*this);
        const bool counts = !tempData.damageAI && IsEnemyComputer(*this);
        if (blockHP <= 0) {
            CreateRigidbody();
            if (counts) TargetsHelper::SetDamageStatic(0, tempData.damage, 1);
            damageFromAI = tempData.damageAI;
        } else if (counts) {
            TargetsHelper::SetDamageStatic(0, tempData.damage, 0);
        }
        return;
    }
    // Another player's vehicle: every client applies the hit once the server relays it, so
    // here it is only reported and counted.
    SyncVehicleHits* local = SyncVehicleHits::Of(syncVehicleLocalPlayer.get());
    if (!local) return;
    local->BlockShot(nameVehicle, serialNumber, tempData.damage);
    if (isDestroy) return;
    PlayHitSound(*this);
    TargetsHelper::SetDamageStatic(0, tempData.damage, 0);
    if (SaturatingSubtract(blockHP, tempData.damage) <= 0) {
        isDestroy = true;
        TargetsHelper::SetDamageStatic(typeBlock.blockType == BlockType::Cabina ? 1 : 0, 0, 1);
    }
}

void ConnectionPoint::DamageBlockClient(int32_t damage) {
    if (blockHP <= 0) return;
    blockHP = SaturatingSubtract(blockHP, damage);  // a peer's figure may be anything
    PlayHitSound(*this);
    if (blockHP <= 0) CreateRigidbody();
}

void ConnectionPoint::SetBlockHP(int32_t newValue) {
    blockHP = newValue;
    if (newValue != 0) return;
    if (SyncVehicleHits* sync = SyncOnRoot(*this)) sync->DestBlock(serialNumber);
    CreateRigidbody();
}

void ConnectionPoint::CreateRigidbody() {
    GameObject& obj = *gameObject();
    // A block that already left its vehicle is not thrown or cleaned up a second time (the
    // vehicle's destruction and clean-up set every listed block to 0 again).
    if (!transform()->parent()) return;

    if (SyncVehicleHits* sync = SyncOnRoot(*this)) sync->CombineBlock();
    if (auto* own = obj.GetComponent<MeshRenderer>()) own->SetEnabled(true);
    for (const auto& r : meshRenderer)
        if (MeshRenderer* renderer = r.get()) renderer->SetEnabled(true);

    transform()->SetParent(nullptr, true);
    obj.SetLayerRecursively(0);

    Rigidbody* body = obj.GetComponent<Rigidbody>();
    if (!body) {
        body = obj.AddComponent<Rigidbody>();
        body->SetMass(kLooseMass);
    }
    body->SetIsKinematic(false);
    body->AddForce(math::Up() * kThrowImpulse, ForceMode::Impulse);

    if (auto* joint = obj.GetComponent<FixedJoint>()) engine::Destroy(joint);
    if (auto* wheel = obj.GetComponent<WheelVehicle>()) {
        // The physical wheel becomes a fixed part of the loose block: the vehicle it fell off
        // finds its wheel body gone and stops turning it.
        if (GameObject* phys = wheel->colliderWheel) {
            if (auto* hinge = phys->GetComponent<HingeJoint>()) engine::Destroy(hinge);
            if (auto* wheelBody = phys->GetComponent<Rigidbody>()) engine::Destroy(wheelBody);
        }
        engine::Destroy(wheel);
    }
    if (auto* gun = obj.GetComponent<GunVehicle>()) engine::Destroy(gun);

    engine::Destroy(&obj, kLooseLifetime);
    if (VehicleController* vehicle = VehicleOf(*this)) vehicle->breakage().AfterBlockBrokeOff(netController);
}

}  // namespace game
