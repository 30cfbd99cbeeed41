// Block damage and breaking off: hits lower a block's strength; at 0 it leaves the vehicle as a
// loose body, and the vehicle re-checks what still hangs on the cabin.
#include "game/vehicle/block_damage.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/fixed_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/checked_math.h"
#include "game/core/connection_point.h"
#include "game/vehicle/sync_vehicle_hits.h"
#include "game/vehicle/vehicle_controller.h"
#include "game/vehicle/vehicle_weapon.h"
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

SyncVehicleHits* SyncOnRoot(ConnectionPoint& block) {
    return SyncVehicleHits::On(*block.transform()->root()->gameObject());
}

void Report(const HitVehicle& target, const DamageData& hit, BlockHit result) {
    if (ScoreListener* listener = ScoreListener::Current()) listener->OnHit(target, hit, result);
}

}  // namespace

HitVehicle DescribeHitVehicle(const VehicleController& vehicle) {
    HitVehicle out;
    out.name = vehicle.gameObject()->name();
    out.playerVehicle = vehicle.IsPlayerVehicle();
    // The player's own vehicle stays the player's even while the computer drives it.
    out.computer = vehicle.IsComputerDriven() && !out.playerVehicle;
    out.networked = vehicle.IsNetworked();
    return out;
}

void ApplyDamage(ConnectionPoint& block, const DamageData& hit) {
    if (block.blockHP <= 0) return;
    const bool cabin = block.typeBlock.blockType == BlockType::Cabina;
    if (!block.netController) {
        HitVehicle target;
        VehicleController* vehicle = VehicleOf(block);
        if (vehicle) {
            target = DescribeHitVehicle(*vehicle);
            vehicle->life().RememberHit(hit);  // before a broken cabin ends the vehicle
        }
        target.networked = false;
        block.blockHP = SaturatingSubtract(block.blockHP, hit.damage);
        PlayHitSound(block);
        const bool shotDown = block.blockHP <= 0;
        if (shotDown) CreateRigidbody(block);
        Report(target, hit, {shotDown, cabin});
        return;
    }
    // Another player's vehicle: every client applies the hit once the server relays it, so
    // here it is only reported and counted.
    SyncVehicleHits* local = SyncVehicleHits::Of(block.syncVehicleLocalPlayer.get());
    if (!local) return;
    local->BlockShot(block.nameVehicle, block.serialNumber, hit.damage);
    if (block.isDestroy) return;
    PlayHitSound(block);
    HitVehicle target;
    target.name = block.nameVehicle;
    target.networked = true;
    const bool shotDown = SaturatingSubtract(block.blockHP, hit.damage) <= 0;
    // Counted as shot down, and its vehicle as destroyed when it was the cabin, only once.
    if (shotDown) block.isDestroy = true;
    Report(target, hit, {shotDown, cabin});
}

void DamageBlockClient(ConnectionPoint& block, int32_t damage) {
    if (block.blockHP <= 0) return;
    block.blockHP = SaturatingSubtract(block.blockHP, damage);  // a peer's figure may be anything
    PlayHitSound(block);
    if (block.blockHP <= 0) CreateRigidbody(block);
}

void SetBlockHP(ConnectionPoint& block, int32_t value) {
    block.blockHP = value;
    if (value != 0) return;
    if (SyncVehicleHits* sync = SyncOnRoot(block)) sync->DestBlock(block.serialNumber);
    CreateRigidbody(block);
}

void CreateRigidbody(ConnectionPoint& block) {
    GameObject& obj = *block.gameObject();
    Transform* self = block.transform();
    // A block that already left its vehicle is not thrown or cleaned up a second time (the
    // vehicle's destruction and clean-up set every listed block to 0 again).
    if (!self->parent()) return;

    if (SyncVehicleHits* sync = SyncOnRoot(block)) sync->CombineBlock();
    if (auto* own = obj.GetComponent<MeshRenderer>()) own->SetEnabled(true);
    for (const auto& r : block.meshRenderer)
        if (MeshRenderer* renderer = r.get()) renderer->SetEnabled(true);

    self->SetParent(nullptr, true);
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
    if (auto* weapon = obj.GetComponent<VehicleWeapon>()) engine::Destroy(weapon);

    engine::Destroy(&obj, kLooseLifetime);
    if (VehicleController* vehicle = VehicleOf(block))
        vehicle->breakage().AfterBlockBrokeOff(block.netController);
}

}  // namespace game
