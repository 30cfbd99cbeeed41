/*
 * Turns a vehicle record into standing blocks and back. Load clears the old blocks and calls
 * Start, which runs the CreateBlocks coroutine; that picks a record, creates its blocks over time
 * and, when the vehicle has a HUD, ends in Collect, which works out mass, strength, wheels and
 * weapons and frees the body. Save goes the other way, reading the standing blocks through
 * CurrentRecord. The coroutine handle, state_ and failed_ are shared by these paths: Save trusts
 * state_ alone to tell a whole vehicle from a partial one, so each exit of CreateBlocks must set
 * it.
 */
#include "game/vehicle/vehicle_assembly.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/culture.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/connection_point.h"
#include "game/core/player_prefs_safe.h"
#include "game/core/save_load_data.h"
#include "game/core/vehicle_figures.h"
#include "game/core/vehicle_string.h"
#include "game/vehicle/block_damage.h"
#include "game/vehicle/block_template_builder.h"
#include "game/vehicle/mesh_combiner.h"
#include "game/vehicle/networked_vehicle.h"
#include "game/vehicle/rocket_booster.h"
#include "game/vehicle/vehicle_controller.h"
#include "game/vehicle/vehicle_hud.h"
#include "game/vehicle/vehicle_weapon.h"
#include "game/vehicle/wheel_vehicle.h"

using namespace engine;

namespace game {

BlockFigures PlacedBlockFigures(GameObject& block) {
    BlockFigures view;
    view.name = block.name();
    // Replaces the whole view, name included, so the wheel and gun values must be set after it. A
    // block without a ConnectionPoint keeps just its name.
    if (ConnectionPoint* cp = block.GetComponent<ConnectionPoint>()) view = BlockFigures::Of(*cp);
    auto* wheel = block.GetComponent<WheelVehicle>();
    // An empty value means no wheel at all, which differs from a wheel whose power is 0.
    view.wheelPower = wheel ? std::optional<int32_t>(wheel->powerWheel) : std::nullopt;
    view.gun = block.GetComponent<VehicleWeapon>() != nullptr;
    return view;
}

void VehicleAssembly::Load(bool clear) {
    // A reload while blocks are still being created starts over: the running assembly and the
    // blocks it made go first, so no block is ever created twice.
    const bool cancelled = static_cast<bool>(routine_);
    // The old run must stop before the blocks go, or it would resume later and add its remaining
    // blocks to the cleared vehicle.
    if (cancelled) owner_.StopCoroutine(routine_);
    routine_ = {};
    owner_.blocks().RemoveAllButCabin();
    // The cancelled run hid the garage button; a clear brings no run that shows it again.
    if (cancelled && clear)
        if (GarageMenuHooks* menu = GarageMenuHooks::Find()) menu->ShowGarageButton(true);
    figuresReady_ = false;
    failed_ = false;
    // A cleared vehicle counts as complete, so the bare cabin can be saved at once.
    state_ = clear ? State::Complete : State::Idle;
    if (!clear) Start();
}

void VehicleAssembly::Start() {
    // Stops the running coroutine but leaves the blocks it made; only Load removes them, so a
    // rebuild has to go through Load.
    if (routine_) owner_.StopCoroutine(routine_);
    state_ = State::Assembling;
    routine_ = owner_.StartCoroutine(CreateBlocks());
}

// Picks the source for a computer-driven vehicle, first match wins: opponent string, copy of the
// player's file, then template. fromString is true for the string alone, and the caller passes it
// on to EntriesToCreate. An empty result means there is nothing to build.
std::optional<SaveArrVehicle> VehicleAssembly::ChooseRecord(bool& fromString) {
    fromString = false;
    if (owner_.IsPvpOpponent()) {
        fromString = true;
        return VehicleString::ReadOrLog(vehicleString_);
    }
    if (copiesPlayer_) return SaveLoadData::Current() ? SaveLoadData::Current()->LoadData() : std::nullopt;
    std::string name = templateName_;
    // Strips each ".json" (5 characters) from the name, since the resource is looked up without
    // it: "scout.json" loads "VehicleAI/scout".
    for (size_t at; (at = name.find(".json")) != std::string::npos;) name.erase(at, 5);
    auto text = Resources::LoadText("VehicleAI/" + name);
    if (!text) {
        Log::Warning("Нет машины VehicleAI/" + name);
        return std::nullopt;
    }
    auto record = SaveArrVehicle::FromJson(*text);
    if (!record) {
        Log::Warning("Машина VehicleAI/" + name + " не прочитана: " + record.error());
        return std::nullopt;
    }
    return std::move(record).TakeOptional();
}

int VehicleAssembly::RocketsAmong(const SaveArrVehicle& record, size_t first) {
    // Clamped to the list's length, so a count past the end takes in the whole list instead of
    // running off it.
    const auto end =
        record.nameBlock.begin() + static_cast<std::ptrdiff_t>(std::min(first, record.nameBlock.size()));
    return static_cast<int>(std::count(record.nameBlock.begin(), end, FigureTally::kRocketTurretName));
}

// Creates entry i of the record as a child of the root and adds it to the block list. Returns
// false, with nothing created, when the block has no template; the caller then ends the assembly.
bool VehicleAssembly::CreateBlock(const SaveArrVehicle& record, size_t i) {
    const std::string& name = record.nameBlock[i];
    std::shared_ptr<Template> tpl = BlockTemplateBuilder::Load(name);
    if (!tpl) return false;
    GameObject* block = Instantiate(*tpl, owner_.transform());
    block->SetName(name);
    block->transform().SetLocalPosition(record.Position(i));
    Quaternion q = record.Rotation(i);
    float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // A zero, NaN or infinite quaternion cannot be normalised, so such an entry stands unrotated.
    // Saved rotations are rounded to two decimals and are rarely of exact unit length, hence the
    // normalising.
    block->transform().SetLocalRotation(len > 1e-6f && std::isfinite(len) ? math::Normalize(q)
                                                                          : math::Identity());
    // Record entry 0 gets serial 1, matching its place in the block list, where the cabin holds
    // index 0.
    if (auto* cp = block->GetComponent<ConnectionPoint>()) cp->serialNumber = static_cast<int32_t>(i + 1);
    owner_.blocks().Add(block);
    return true;
}

Routine VehicleAssembly::CreateBlocks() {
    const bool computer = owner_.IsComputerDriven();
    if (computer) co_await NextFrame();
    GarageMenuHooks* menu = GarageMenuHooks::Find();
    std::optional<SaveArrVehicle> record;
    bool fromString = false;
    if (!computer) {
        if (menu) menu->ShowGarageButton(false);
        if (SaveLoadData::Current()) record = SaveLoadData::Current()->LoadData();
    } else {
        if (!owner_.IsPvpOpponent() && templateName_.empty() && !copiesPlayer_) {
            // Nothing to build yet: the spawner names the template and wakes the root.
            owner_.gameObject()->SetActive(false);
            co_await NextFrame();
        }
        // Chosen after the wait above, so a template name set in the meantime is the one used.
        record = ChooseRecord(fromString);
    }
    co_await WaitForSeconds(kRecordDelay);
    if (!record) {
        // No record: the bare cabin is the whole vehicle.
        if ((menu = GarageMenuHooks::Find())) menu->ShowGarageButton(true);
        // Complete and failed at once: the bare cabin may be saved, while failed() still tells
        // that no record was found. Collect does not run on this path.
        state_ = State::Complete;
        failed_ = true;
        routine_ = {};
        co_return;
    }

    // With 0 entries the loop below is skipped and the vehicle is complete straight away.
    const size_t count = record->EntriesToCreate(fromString);
    owner_.stats().SetRockets(0);
    // In the garage every frame creates the blocks due by then, one per interval since the
    // first: a vehicle stands in the same game time at any frame rate, its figures once at the
    // end. A battle's vehicles still come one block a wait, the pace its driving and fighting
    // (and the replays recorded so far) were made with.
    const bool catchUp = owner_.InGarage();
    const float firstAt = Time::time;
    size_t made = 0;
    while (made < count) {
        // Example for the garage: 0.033 s after the first block, 0.033 / 0.01 gives 3, plus 1
        // makes 4 blocks due. The 1e-6 keeps a quotient such as 1.9999999 from being cut down to
        // 1. In a battle due is always made + 1, so the inner loop creates one block per pass.
        const double elapsed = static_cast<double>(Time::time) - static_cast<double>(firstAt);
        const size_t due =
            catchUp ? std::min(count, static_cast<size_t>(elapsed / kBlockInterval + 1e-6) + 1) : made + 1;
        for (; made < due; ++made) {
            if (!catchUp) owner_.stats().SetRockets(RocketsAmong(*record, made + 1));
            if (!CreateBlock(*record, made)) {
                owner_.stats().SetRockets(RocketsAmong(*record, made + 1));  // the one that failed too
                // The blocks made so far stay standing. Stopped makes Save refuse, so this partial
                // vehicle cannot overwrite the full one in the file.
                state_ = State::Stopped;
                failed_ = true;
                routine_ = {};
                co_return;
            }
        }
        // A battle vehicle waits after its last block too, so Collect comes one interval later; a
        // garage vehicle goes on at once when made reaches count.
        if (!catchUp)
            co_await WaitForSeconds(kBlockInterval);
        else if (made < count)
            co_await NextFrame();
    }
    owner_.stats().SetRockets(RocketsAmong(*record, count));
    state_ = State::Complete;
    // Cleared before the coroutine ends, so that a later Load does not take this finished run for
    // one it cancelled.
    routine_ = {};
    if (owner_.hud()) {
        Collect();
    } else if ((menu = GarageMenuHooks::Find())) {
        menu->ShowGarageButton(true);
    }
}

void VehicleAssembly::Collect() {
    VehicleBlocks& blocks = owner_.blocks();
    // Must come first: the loop below uses each entry without a null check, and the centre is
    // divided by the number of entries.
    blocks.DropVanished();
    Rigidbody* body = owner_.body();
    FigureTally tally;
    for (const auto& entry : blocks.blocks()) {
        GameObject* obj = entry.get();
        ConnectionPoint* cp = obj->GetComponent<ConnectionPoint>();
        if (cp && cp->typeBlock.blockType == BlockType::Cabina) blocks.SetCabin(cp);
        if (auto* wheel = obj->GetComponent<WheelVehicle>()) {
            wheel->WheelStart(body);
            // Only powered wheels with a collider object are listed. The probe offset is the full
            // x size of the renderer's bounds, twice the half-size in extents, or 0 without a
            // renderer.
            if (wheel->powerWheel >= 1 && wheel->colliderWheel) {
                float width = 0;
                if (auto* r = wheel->colliderWheel->GetComponent<MeshRenderer>())
                    width = r->bounds().extents.x * 2.0f;
                blocks.AddWheel(wheel->colliderWheel->GetComponent<Rigidbody>(), width);
            }
        }
        if (auto* gun = obj->GetComponent<VehicleWeapon>()) blocks.AddWeapon(gun);
        tally.Add(PlacedBlockFigures(*obj));
        if (obj->GetComponent<RocketBooster>() && !owner_.IsComputerDriven()) owner_.ShowNitro(true);
    }
    const VehicleFigures figures = tally.Figures();
    VehicleStats& stats = owner_.stats();
    const int32_t strength = stats.ApplyAssembly(figures, owner_.IsNetworked());
    if (body) body->SetMass(static_cast<float>(figures.mass));
    VehicleHud* hud = owner_.hud();
    if (!owner_.IsComputerDriven() && hud)
        hud->SetRecoveryText(Culture::Current().Format(static_cast<float>(stats.recovery())) + "/s");
    // A networked vehicle reports its strength through its network component; otherwise it is
    // stored on the cabin block.
    if (owner_.IsNetworked()) {
        if (NetworkedVehicle* net = owner_.networked()) net->SendCurStrength(strength);
    } else if (ConnectionPoint* cabin = blocks.cabin()) {
        SetBlockHP(*cabin, strength);  // the cabin carries the whole vehicle's strength
    }
    if (blocks.count() > 0)
        owner_.centreMarker().Place(blocks.SumOfCentres() / static_cast<float>(blocks.count()),
                                    owner_.body());
    // The body is released only now, with its mass and centre marker already set, so physics does
    // not move a half-configured vehicle.
    if (body) body->SetIsKinematic(false);
    owner_.RequestMeshMerge();
    figuresReady_ = true;
}

SaveArrVehicle VehicleAssembly::CurrentRecord() {
    VehicleBlocks& blocks = owner_.blocks();
    blocks.DropBeingDestroyed();  // a block deleted this frame stands until the frame ends
    SaveArrVehicle record;
    // Starts at 1 because the cabin is counted in totalBlock but not listed: a cabin with three
    // blocks gives totalBlock 4 and three list entries.
    for (size_t i = 1; i < blocks.count(); ++i) {
        GameObject* obj = blocks.blocks()[i].get();
        Vector3 p = obj->transform().localPosition();
        Quaternion q = obj->transform().localRotation();
        auto r = [](float v) { return SaveArrVehicle::Round2(v); };
        // The Quaternion constructor takes w first.
        record.Append(obj->name(), {r(p.x), r(p.y), r(p.z)}, Quaternion(r(q.w), r(q.x), r(q.y), r(q.z)));
    }
    // The cabin alone is a valid vehicle too: totalBlock 1 and empty lists.
    record.totalBlock = static_cast<int32_t>(blocks.count());
    return record;
}

bool VehicleAssembly::Save() {
    return Save(StoreWrites{});
}

bool VehicleAssembly::Save(const StoreWrites& writes) {
    // Without a complete vehicle or a SaveLoadData the file is left alone, and false is returned
    // even if the store writes below are committed. Commit is tried only once apply has succeeded.
    if (state_ != State::Complete || !SaveLoadData::Current()) {
        if (state_ != State::Complete) Log::Warning("Машина не сохранена: она ещё не собрана");
        if (writes) {
            PlayerPrefsSafe::Batch batch;
            if (!(writes.apply() && batch.Commit())) Log::Warning("Склад не изменён");
        }
        return false;
    }
    const SaveArrVehicle record = CurrentRecord();
    // Counted after CurrentRecord, which has dropped the blocks being destroyed, so the rocket
    // count agrees with the record being saved.
    owner_.stats().SetRockets(owner_.blocks().CountNamed(FigureTally::kRocketTurretName));
    return SaveLoadData::Current()->SaveData(record, writes);
}

}  // namespace game
