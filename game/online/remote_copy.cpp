/*
 * Keeps another player's vehicle going on this client from synced values. The constructor gives
 * the vehicle a network driver, and Update, once a frame, starts the build when the synced vehicle
 * string has arrived, fills in the name, watches the cabin's strength and then moves the copy.
 * Build runs as a coroutine across those frames, and Assemble ends it by filling the wheel and
 * turret lists that SpinWheelsAndMotor and Fire work from, so both find empty lists until then.
 * Once the cabin's strength falls to 0, destroyed_ ends the updates and the object is removed
 * after a delay.
 */
#include "game/online/remote_copy.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/combat/gun_vehicle.h"
#include "game/combat/look_at_label.h"
#include "game/core/connection_point.h"
#include "game/online/network_driver.h"
#include "game/online/sync_vehicle.h"
#include "game/online/sync_vehicle_strength.h"
#include "game/vehicle/block_damage.h"
#include "game/vehicle/block_template_builder.h"
#include "game/vehicle/vehicle_controller.h"
#include "game/vehicle/wheel_vehicle.h"

using namespace engine;

namespace game {

RemoteCopy::RemoteCopy(SyncVehicle& sync, VehicleController& vehicle) : sync_(sync), vehicle_(vehicle) {
    motor_ = sync.GetComponent<AudioSource>();
    if (Transform* canvas = vehicle.transform()->Find("clientCanvas"))
        label_ = canvas->gameObject()->GetComponent<LookAtLabel>();
    vehicle_.SetDriver(std::make_unique<NetworkDriver>(sync));
    if (VehicleDriver* d = vehicle_.driver()) d->OnVehicleStart(vehicle_);
    ShowLabel();
}

RemoteCopy::~RemoteCopy() = default;

// Looks the driver up on each call instead of keeping a pointer, so it gives null when the vehicle
// has no driver or one of another kind.
NetworkDriver* RemoteCopy::driver() const {
    return dynamic_cast<NetworkDriver*>(vehicle_.driver());
}

void RemoteCopy::ShowLabel() {
    if (!label_) return;
    label_->gameObject()->SetActive(true);
    // The start strength may not have been synced yet and then reads 0; CheckDestruction asks
    // again while it is 0.
    if (SyncVehicleStrength* s = sync_.GetComponent<SyncVehicleStrength>())
        startStrength_ = s->syncStrengthStart.get();
    label_->SetPlayerHP(strength_, startStrength_);
}

void RemoteCopy::Update() {
    if (destroyed_) return;
    if (!createBlock_ && !sync_.syncAllBlocks.get().empty()) {
        // Set before the coroutine starts, so a later frame can't start a second build. It also
        // tells MayStillBuild that the plan is about to be made.
        createBlock_ = true;
        sync_.StartCoroutine(Build());
    }
    if (label_ && !nameShown_ && !sync_.syncPlayerName.get().empty()) {
        label_->SetNamePlayer(sync_.syncPlayerName.get());
        nameShown_ = true;
    }
    // Runs before the movement, so a copy whose cabin has just reached 0 is not driven or spun in
    // the same frame.
    CheckDestruction();
    if (destroyed_ || !sync_.ePoint || strength_ <= 0) return;
    VehicleControls rest;
    if (VehicleDriver* d = vehicle_.driver()) d->Drive(vehicle_, rest);
    SpinWheelsAndMotor();
}

// Serial numbers are record index + 1, and nextRecord_ is the first record the build has not
// passed. Serial 3 is record 2: the answer is true while nextRecord_ is 0 to 2 and false once it
// is 3. A serial that the plan skipped is false as soon as the plan exists.
bool RemoteCopy::MayStillBuild(int32_t serial) const {
    if (destroyed_ || built_) return false;
    if (!createBlock_) return true;  // the plan is not made yet
    const RemoteCopyPlan::Block* b = plan_.Find(serial);
    return b && b->record >= nextRecord_;
}

int RemoteCopy::blockCount() const {
    return static_cast<int>(vehicle_.blocks().count());
}

Routine RemoteCopy::Build() {
    // The strength string is read now: for a late joiner it holds the strengths of the moment.
    plan_ = RemoteCopyPlan::Make(sync_.syncAllBlocks.get(), sync_.syncBlocksStrength.get());
    if (!plan_.refusal.empty()) Log::Warning(sync_.gameObject()->name() + ": " + plan_.refusal);
    // One cursor is enough because the plan lists its blocks in rising record order. Skipped
    // records leave it where it is but still cost an interval, so 20 records take about 1 second
    // whether or not all of them have a block.
    size_t next = 0;
    for (size_t record = 0; record < plan_.records; ++record) {
        if (next < plan_.blocks.size() && plan_.blocks[next].record == record) {
            if (!BuildBlock(plan_.blocks[next])) {
                // As the owner's assembly does: the copy stops at a block that has no asset.
                Log::Warning(sync_.gameObject()->name() + ": no block " + plan_.blocks[next].name);
                break;
            }
            ++next;
        }
        nextRecord_ = record + 1;
        co_await WaitForSeconds(kBlockInterval);
    }
    // After a stop at a missing asset this moves past the records left over, so none of them
    // counts as still to come. What was built before the stop is still assembled.
    nextRecord_ = plan_.records;
    built_ = true;
    // The cabin alone keeps the template's cabin as it is.
    if (plan_.records > 0) Assemble();
}

bool RemoteCopy::BuildBlock(const RemoteCopyPlan::Block& b) {
    std::shared_ptr<Template> tpl = BlockTemplateBuilder::Load(b.name);
    if (!tpl) return false;
    GameObject* block = Instantiate(*tpl, vehicle_.transform());
    block->SetName(b.name);
    block->transform().SetLocalPosition(b.position);
    const Quaternion q = b.rotation;
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // A rotation of almost no length can't be normalised without dividing by about zero, so the
    // block then stands unturned.
    block->transform().SetLocalRotation(length > 1e-6f ? math::Normalize(q) : math::Identity());
    if (auto* cp = block->GetComponent<ConnectionPoint>()) {
        cp->serialNumber = b.serial;
        SetBlockHP(*cp, b.strength);
    }
    vehicle_.blocks().Add(block);
    // Comes after the block has its serial number and strength and is in the block list, so that
    // damage held back for it can find it.
    if (SyncVehicleStrength* s = sync_.GetComponent<SyncVehicleStrength>()) s->ApplyHeldDamage();
    return true;
}

// Runs once, at the end of Build. It derives mass, centre, wheels and turrets from the blocks that
// are in the list at that moment, the cabin included, and skips entries whose object has gone.
void RemoteCopy::Assemble() {
    vehicle_.RequestMeshMerge();
    VehicleBlocks& blocks = vehicle_.blocks();
    blocks.DropVanished();
    float mass = 0;
    for (const auto& entry : blocks.blocks()) {
        GameObject* obj = entry.get();
        if (!obj) continue;
        if (auto* cp = obj->GetComponent<ConnectionPoint>()) mass += static_cast<float>(cp->blockMass);
        if (auto* wheel = obj->GetComponent<WheelVehicle>()) {
            // A wheel with a mesh of its own turns that mesh; one without it is taken as a track,
            // and each of its rollers turns instead.
            if (wheel->meshWheel)
                listWheel_.emplace_back(wheel->meshWheel->gameObject());
            else
                for (Transform* roller : wheel->WheelTrackRot)
                    if (roller) listWheel_.emplace_back(roller->gameObject());
            wheel->WheelForNet();
        }
        if (auto* gun = obj->GetComponent<GunVehicle>()) {
            // Machine guns and sniper guns share a list, so one flag in Fire sets off both. A
            // turret of a kind not named here joins no list and fires no show shots.
            if (gun->kind() == WeaponKind::Machine || gun->kind() == WeaponKind::Sniper)
                gunMashine_.emplace_back(gun);
            else if (gun->kind() == WeaponKind::Rocket)
                gunRocket_.emplace_back(gun);
            else if (gun->kind() == WeaponKind::Grenade)
                gunGrenade_.emplace_back(gun);
        }
    }
    // The body stays kinematic: the network driver moves it after the reports.
    if (auto* body = sync_.GetComponent<Rigidbody>()) body->SetMass(std::max(mass, 1.0f));
    // The centre is the mean of the block centres, so an empty list must be kept from the
    // division.
    if (blocks.count() > 0)
        vehicle_.centreMarker().Place(blocks.SumOfCentres() / static_cast<float>(blocks.count()),
                                      sync_.GetComponent<Rigidbody>());
}

// Acts on changes of the cabin's strength. strength_ starts at 0, so a cabin still at 0 because
// its strength has not arrived counts as unchanged, not as destroyed. With 500 arriving, the label
// is updated; a later drop to 0 or below takes the copy apart.
void RemoteCopy::CheckDestruction() {
    ConnectionPoint* cabin = sync_.ePoint;
    if (!cabin || cabin->GetBlockHP() == strength_) return;
    SyncVehicleStrength* s = sync_.GetComponent<SyncVehicleStrength>();
    if (startStrength_ == 0 && s) startStrength_ = s->syncStrengthStart.get();
    strength_ = cabin->GetBlockHP();
    if (label_) label_->SetPlayerHP(strength_, startStrength_);
    if (strength_ > 0) return;
    destroyed_ = true;
    // Blocks already at 0 are left out, so they are not broken a second time.
    for (const auto& entry : vehicle_.blocks().blocks())
        if (GameObject* obj = entry.get())
            if (auto* cp = obj->GetComponent<ConnectionPoint>(); cp && cp->GetBlockHP() > 0)
                SetBlockHP(*cp, 0);
    if (auto* body = sync_.GetComponent<Rigidbody>()) body->SetIsKinematic(true);
    engine::Destroy(sync_.gameObject(), static_cast<float>(kRemoveDelay));
}

void RemoteCopy::SpinWheelsAndMotor() {
    NetworkDriver* d = driver();
    if (!d) return;
    const Vector3 slide = d->slide();
    const float speed = d->observedSpeed();
    if (motor_) {
        if (!motor_->isPlaying()) motor_->Play();
        // At rest the target pitch is 0.3; at an observed speed of 50 it is 50 / 50 * 0.7 + 0.3 =
        // 1.0.
        const float target = speed / kMotorSpeedDivisor * kMotorPitchRange + kMotorIdlePitch;
        // Closes a share of the gap equal to the frame time: from 0.3 toward 1.0 in a 0.02 second
        // frame it adds 0.014. The clamp keeps a frame longer than a second from overshooting the
        // target.
        pitchEngine_ += (target - pitchEngine_) * std::clamp(Time::deltaTime, 0.0f, 1.0f);
        motor_->SetPitch(pitchEngine_);
    }
    // Checked after the motor, so the pitch still sinks back to idle while the vehicle stands.
    if (speed <= kWheelSpinSpeed) return;
    Transform& self = *vehicle_.transform();
    Vector3 v = self.InverseTransformDirection(slide);
    // A slide of almost no length has no direction to normalise; the zero vector then gives no
    // turn.
    v = math::Magnitude(v) > 0.00001f ? math::Normalized(v) : Vector3(0);
    for (size_t i = 0; i < listWheel_.size(); ++i) {
        GameObject* wheel = listWheel_[i].get();
        if (!wheel || wheel->IsPendingDestroy()) {
            listWheel_.erase(listWheel_.begin() + static_cast<std::ptrdiff_t>(i));
            return;  // a wheel that broke off stops this frame's turning
        }
        const float x = self.InverseTransformPoint(wheel->transform().position()).x;
        // The turn depends on the slide's direction in the vehicle's own axes and on the wheel's x
        // offset. At speed 7 with a slide along z, a wheel at x = -1 turns by 7 / 3.5 * 1 = 2 and
        // one at x = 1 by -2; with a slide along x both turn by 2.
        wheel->transform().Rotate(Vector3(0, 0, 1), speed / kWheelTurnDivisor * (v.x - v.z * x));
    }
}

// Each flag fires its own list when it is exactly 1, and several may fire in one call. If the
// second of three turrets has broken off, the first still fires, the second is dropped and the
// third waits for the next call.
void RemoteCopy::Fire(int32_t aFM, int32_t aFR, int32_t aFG) {
    auto fire = [this](std::vector<Weak<GunVehicle>>& guns, void (GunVehicle::*shot)()) {
        for (size_t i = 0; i < guns.size(); ++i) {
            GunVehicle* gun = guns[i].get();
            if (!gun || gun->IsPendingDestroy()) {
                // A turret that broke off leaves the list; the rest wait for the next call.
                guns.erase(guns.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
            (gun->*shot)();
            ++showShots_;
        }
    };
    if (aFM == 1) fire(gunMashine_, &GunVehicle::FireGunClient);
    if (aFR == 1) fire(gunRocket_, &GunVehicle::FireRocketClient);
    if (aFG == 1) fire(gunGrenade_, &GunVehicle::FireGrenageClient);
}

}  // namespace game
