/*
 * Builds a vehicle from a saved record, keeps its totals up to date and drives it until its cabin
 * has no HP left. Start binds the controls and, outside pvpMode, begins loading; CreateBlock then
 * spawns blocks over many frames and CollectVehicle turns them into figures and makes the body
 * dynamic. After that Update handles input, energy and the cabin's HP, while FixedUpdate measures
 * speed and applies forces. Lost blocks go through CheckNull, the link check and CheckAllMass,
 * which wait for different times on the same listBlock. The lists hold weak references, so entries
 * can expire at any moment and must be tested or purged before use.
 */
#include "game/vehicle/vehicle_controll.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/culture.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/combat/gun_vehicle.h"
#include "game/combat/targets_helper.h"
#include "game/core/block_links.h"
#include "game/core/connection_point.h"
#include "game/core/save_load_data.h"
#include "game/core/vehicle_figures.h"
#include "game/core/vehicle_string.h"
#include "game/vehicle/block_template_builder.h"
#include "game/vehicle/camera_orbit.h"
#include "game/vehicle/mesh_combiner.h"
#include "game/vehicle/networked_vehicle.h"
#include "game/vehicle/rocket_booster.h"
#include "game/vehicle/vehicle_hud.h"
#include "game/vehicle/wheel_vehicle.h"

using namespace engine;

namespace {
// Gives null both for an expired entry and for a live object without a ConnectionPoint, so callers
// need one test.
ConnectionPoint* BlockOf(const Weak<GameObject>& entry) {
    GameObject* obj = entry.get();
    return obj ? obj->GetComponent<ConnectionPoint>() : nullptr;
}

// A placed block for the tally: wheel and weapon from the live components, which the scene
// may have set apart from the catalogue.
BlockFigures PlacedBlockFigures(GameObject& obj) {
    BlockFigures view;
    view.name = obj.name();
    // This replaces the whole view, name included, so the wheel and gun values have to be set
    // after it.
    if (ConnectionPoint* cp = obj.GetComponent<ConnectionPoint>()) view = BlockFigures::Of(*cp);
    auto* wheel = obj.GetComponent<WheelVehicle>();
    // An empty value, not zero, marks a block without a live wheel, even if the catalogue figures
    // had one.
    view.wheelPower = wheel ? std::optional<int32_t>(wheel->powerWheel) : std::nullopt;
    view.gun = obj.GetComponent<GunVehicle>() != nullptr;
    return view;
}

Vector3 RendererCentre(GameObject& block) {
    if (auto* r = block.GetComponent<MeshRenderer>()) return r->bounds().center;
    return block.transform().position();
}

// Once this has run, code that does not suspend can use the entries without a null test, as
// CollectVehicle and CheckAllMass do.
void DropVanished(std::vector<Weak<GameObject>>& list) {
    std::erase_if(list, [](const Weak<GameObject>& e) { return !e; });
}

// Blocks find their vehicle root through the links the block component asks.
void LinkBlocksToVehicles() {
    BlockLinks& links = BlockLinks::Get();
    // The hook is shared by all vehicles, so the first root to wake installs it and later ones
    // leave it alone.
    if (links.vehicleOf) return;
    links.vehicleOf = [](GameObject& obj) -> BlockLinks::Ref {
        return BlockLinks::Ref(obj.GetComponent<VehicleControll>());
    };
}
}  // namespace

VehicleControll::VehicleControll() = default;
VehicleControll::~VehicleControll() = default;

void VehicleControll::Awake() {
    LinkBlocksToVehicles();
    BlockTemplateBuilder::Register();
}

// ---- Start-up ---------------------------------------------------------------------------

void VehicleControll::Start() {
    // Remembered for the vehicle's life: with a garage menu present, CheckBlockConnectWithCabina
    // never starts a check.
    loadMenu = GarageMenuHooks::Find() != nullptr;
    myTransform = transform();
    myRigidbody = GetComponent<Rigidbody>();
    if (CoM) posCoM = CoM->position();
    torqueForce = 0;
    gunEnergy = 0;
    gunEnergyMax = 0;
    recoveryEnergy = 0;
    Strength = 0;
    maxStrength = 0;
    // Must come before BindControls, which reads netController to decide whether to add the exit
    // action.
    if (NetworkedVehicle* net = NetworkedVehicle::On(*gameObject())) {
        netController = true;
        syncVehicle = net;
    }
    BindControls();
    // In pvpMode loading is not started here; ChooseRecord will then read vehicleData, which has
    // to be filled before CreateBlock gets that far.
    if (!pvpMode) LoadVehicle(false);
}

void VehicleControll::BindControls() {
    if (!audioEngine) audioEngine = GetComponent<AudioSource>();
    if (audioEngine) audioEngine->SetPitch(0.3f);
    torqueForce = 0;
    gunEnergy = 0;
    gunEnergyMax = 0;
    recoveryEnergy = 0;
    Strength = 0;
    maxStrength = 0;
    startPosAi = transform()->position();
    autoFireMashine = autoFireSniper = autoFireRocket = autoFireGrenade = true;
    destroyed = false;
    // Timers hold absolute times on the Time::time clock, not remaining seconds, so this one lies
    // at least 30 seconds ahead.
    timerChangePlayer = Time::time + static_cast<float>(Random::Range(30, 90));
    timerSearchNewTarget = Time::time;

    uIelement = VehicleHud::Find();
    if (!uIelement) {
        // The garage's camera orbits the centre-of-mass marker.
        if (CameraOrbit* orbit = MainCameraOrbit(); orbit && CoM) orbit->playerTarget = CoM->gameObject();
        return;
    }
    if (Camera* cam = Camera::main()) playerCam = cam->gameObject();
    // The HUD keeps these actions and may call them after the vehicle is gone, hence the weak
    // reference and the test inside each one.
    Weak<VehicleControll> self(this);
    if (netController)
        uIelement->AddExitMenuAction([self] {
            if (self) self->DestroyVehicle();
        });
    if (!VehicleAI) {
        uIelement->SetRespawnAction([self] {
            if (self) self->RespVehicle(true);
        });
        uIelement->SetPlayerVehicle(this);
        if (playerCanvas) playerCanvas->SetActive(false);
        if (CameraOrbit* orbit = MainCameraOrbit()) orbit->playerTarget = gameObject();
    }
}

// The orbit component is looked up on the root of the camera's hierarchy, not on the camera object
// itself.
CameraOrbit* VehicleControll::MainCameraOrbit() {
    Camera* cam = Camera::main();
    return cam ? cam->transform()->root()->gameObject()->GetComponent<CameraOrbit>() : nullptr;
}

// ---- Assembly ---------------------------------------------------------------------------

void VehicleControll::LoadVehicle(bool clear) {
    // Runs from the back so that erasing does not shift entries still to be visited, and stops
    // before entry 0, the cabin. With four entries it removes 3, 2 and 1; with none or one it does
    // nothing.
    for (size_t i = listBlock.size(); i-- > 1;) {
        if (GameObject* obj = listBlock[i].get()) engine::Destroy(obj);
        listBlock.erase(listBlock.begin() + static_cast<std::ptrdiff_t>(i));
    }
    assembled_ = false;
    assemblyFailed_ = false;
    // With clear set the vehicle is only stripped down to its cabin, and no assembly follows.
    if (!clear) StartCoroutine(CreateBlock());
}

// Picks the source in a fixed order: the vehicle string in pvpMode, then a copy of the player's
// save, then a template resource. The out parameter fromString is true only for the first and
// later decides how many entries CreateBlock creates. An empty result makes CreateBlock give up
// with assemblyFailed_ set.
std::optional<SaveArrVehicle> VehicleControll::ChooseRecord(bool& fromString) {
    fromString = false;
    if (pvpMode) {
        fromString = true;
        return VehicleString::ReadOrLog(vehicleData);
    }
    if (copyVehiclePlayer) return SaveLoadData::SaveLoadScr ? SaveLoadData::SaveLoadScr->LoadData() : std::nullopt;
    std::string name = nameAI;
    // Strips the extension wherever it occurs, since the resource path is built without it:
    // "tank.json" becomes "tank". A name without it passes unchanged.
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

// Runs over many frames, so the menu, the HUD and the spawned objects may change between waits. On
// failure assembled_ stays false, and blocks created before a missing template remain in
// listBlock.
Routine VehicleControll::CreateBlock() {
    if (VehicleAI) co_await NextFrame();
    GarageMenuHooks* menu = GarageMenuHooks::Find();
    std::optional<SaveArrVehicle> record;
    bool fromString = false;
    if (!VehicleAI) {
        if (menu) menu->ShowGarageButton(false);
        if (SaveLoadData::SaveLoadScr) record = SaveLoadData::SaveLoadScr->LoadData();
        co_await WaitForSeconds(0.1);
    } else {
        if (!pvpMode && nameAI.empty() && !copyVehiclePlayer) {
            // Nothing to build yet: the spawner names the template and wakes the root.
            gameObject()->SetActive(false);
            co_await NextFrame();
        }
        // The record is chosen only after the pause above, so a nameAI set while the root was
        // inactive is the one used.
        record = ChooseRecord(fromString);
        co_await WaitForSeconds(0.1);
    }
    // Looked up again because the menu found before the wait may no longer exist.
    menu = GarageMenuHooks::Find();
    if (!record) {
        if (menu) menu->ShowGarageButton(true);
        assemblyFailed_ = true;
        co_return;
    }

    const size_t count = record->EntriesToCreate(fromString);
    // Restarted with the blocks; otherwise a reload would add its rocket turrets to those of the
    // previous vehicle.
    curRockets = 0;
    for (size_t i = 0; i < count; ++i) {
        const std::string& name = record->nameBlock[i];
        if (name == kRocketTurretName) ++curRockets;
        std::shared_ptr<Template> tpl = BlockTemplateBuilder::Load(name);
        if (!tpl) {
            assemblyFailed_ = true;
            co_return;
        }
        GameObject* block = Instantiate(*tpl, transform());
        block->SetName(name);
        block->transform().SetLocalPosition(record->Position(i));
        Quaternion q = record->Rotation(i);
        float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
        // SaveVehicle rounds each rotation component on its own, so a stored quaternion need not
        // have unit length and is normalized here. A length of zero, NaN or infinity cannot be
        // normalized and gives the identity rotation instead; four zeros, for example, have length
        // 0 and fail the first test.
        block->transform().SetLocalRotation(len > 1e-6f && std::isfinite(len) ? math::Normalize(q) : math::Identity());
        // Numbering starts at 1 for the first record entry. With just the cabin in listBlock
        // beforehand, this equals the block's index there.
        if (auto* cp = block->GetComponent<ConnectionPoint>()) cp->serialNumber = static_cast<int32_t>(i + 1);
        listBlock.emplace_back(block);
        // One block per wait spreads the work over frames; 200 blocks need at least two seconds
        // before the figures exist.
        co_await WaitForSeconds(0.01);
    }

    // Only a vehicle with a HUD is collected here. In the garage the menu button comes back
    // instead and assembled_ stays false.
    if (uIelement) {
        CollectVehicle();
    } else if ((menu = GarageMenuHooks::Find())) {
        menu->ShowGarageButton(true);
    }
}

void VehicleControll::CollectVehicle() {
    // Blocks were spawned over many frames and some may be gone by now; the loop below uses each
    // entry without a null test.
    DropVanished(listBlock);
    FigureTally tally;
    Vector3 centres(0);
    for (const auto& entry : listBlock) {
        GameObject* obj = entry.get();
        ConnectionPoint* cp = obj->GetComponent<ConnectionPoint>();
        if (cp && cp->typeBlock.blockType == BlockType::Cabina) cPCabine = cp;
        if (auto* wheel = obj->GetComponent<WheelVehicle>()) {
            wheel->WheelStart(myRigidbody);
            // Only wheels with power and a collider object are driven. Each adds one entry to
            // listWheel and one to downPointWheel, even when the width is unknown and stays 0,
            // because Drive pairs the two lists by index.
            if (wheel->powerWheel >= 1 && wheel->colliderWheel) {
                listWheel.emplace_back(wheel->colliderWheel->GetComponent<Rigidbody>());
                float width = 0;
                if (auto* r = wheel->colliderWheel->GetComponent<MeshRenderer>()) width = r->bounds().extents.x * 2.0f;
                downPointWheel.push_back(width);
            }
        }
        if (auto* gun = obj->GetComponent<GunVehicle>()) listWepon.emplace_back(gun);
        tally.Add(PlacedBlockFigures(*obj));
        if (obj->GetComponent<RocketBooster>() && !VehicleAI) ShowNitro(true);
        centres += RendererCentre(*obj);
    }
    const VehicleFigures figures = tally.Figures();
    torqueForce = static_cast<float>(figures.drive);
    gunEnergy = figures.energy;
    recoveryEnergy = figures.recovery;

    if (myRigidbody) myRigidbody->SetMass(static_cast<float>(figures.mass));
    // The energy total doubles as the upper limit, so a vehicle starts with full energy.
    gunEnergyMax = static_cast<float>(gunEnergy);
    // Assembly sums the strength parameters each truncated, then takes the vehicle's share.
    Strength = VehicleStrength(static_cast<float>(figures.strengthWhole));
    maxStrength = static_cast<int32_t>(Strength);
    if (!VehicleAI && uIelement) uIelement->SetRecoveryText(Culture::Current().Format(static_cast<float>(recoveryEnergy)) + "/s");
    if (netController) {
        // Online strength is held within 0 and 1000 before it is sent: a computed 1200 goes out as
        // 1000.
        Strength = std::clamp(static_cast<int32_t>(Strength), 0, 1000);
        if (syncVehicle) syncVehicle->SendCurStrength(Strength);
    } else if (cPCabine) {
        // Offline the cabin's HP carries the strength of the whole vehicle; WatchCabin copies it
        // back each frame and ends the vehicle at zero.
        cPCabine->SetBlocHP(Strength);
    }
    // The marker goes to the plain average of the block centres, unweighted by mass. The division
    // needs at least one block.
    if (CoM && !listBlock.empty()) {
        CoM->SetPosition(centres / static_cast<float>(listBlock.size()));
        Vector3 local = CoM->localPosition();
        // The local height is zeroed, so tall builds do not raise the centre of mass; only its
        // sideways and lengthwise position follows the blocks.
        if (myRigidbody) myRigidbody->SetCenterOfMass({local.x, 0, local.z});
    }
    // Released only now, after mass and centre of mass are set, so physics does not move a
    // half-built vehicle.
    if (myRigidbody) myRigidbody->SetIsKinematic(false);
    if (meshCombiner) meshCombiner->combineB = true;
    RelativeTorque = figures.Steering(false);
    assembled_ = true;
}

void VehicleControll::ShowNitro(bool show) {
    if (uIelement) uIelement->ShowNitroButton(show);
}

// Starts two independent coroutines. CheckNull acts after 0.1 seconds and CheckAllMass after 0.5,
// so blocks at zero HP have left listBlock before the mass is summed again.
void VehicleControll::CheckAllBlock(bool netVehicle) {
    StartCoroutine(CheckNull());
    StartCoroutine(CheckAllMass(netVehicle));
}

void VehicleControll::CheckNullBlock() { StartCoroutine(CheckNull()); }

Routine VehicleControll::CheckNull() {
    co_await WaitForSeconds(0.1);
    // Drops expired entries and blocks at zero HP or below. A live block without a ConnectionPoint
    // has no HP to judge by and stays.
    std::erase_if(listBlock, [](const Weak<GameObject>& e) {
        if (!e) return true;
        ConnectionPoint* cp = e->GetComponent<ConnectionPoint>();
        return cp && cp->GetBlockHP() <= 0;
    });
    if (listBlock.size() > 1) {
        CheckBlockConnectWithCabina();
    } else if (ConnectionPoint* cabin = cPCabine.get()) {
        // With nothing but the cabin left the vehicle is finished: WatchCabin sees the zero HP and
        // calls Destruction.
        cabin->SetBlocHP(0);
    }
}

// Recomputes drive, steering and mass from the remaining blocks. Strength and energy are left as
// they are, since they also carry damage and use so far.
Routine VehicleControll::CheckAllMass(bool netVehicle) {
    if (meshCombiner) meshCombiner->combineB = true;
    // The mesh merge above applies to networked vehicles too, but their figures are not recounted
    // here.
    if (netVehicle) co_return;
    co_await WaitForSeconds(0.5);
    torqueForce = 0;
    // Hidden first and shown again when the loop finds a booster, so losing the last one removes
    // the button.
    if (!VehicleAI) ShowNitro(false);
    DropVanished(listBlock);
    FigureTally tally;
    for (const auto& entry : listBlock) {
        GameObject* obj = entry.get();
        tally.Add(PlacedBlockFigures(*obj));
        if (!VehicleAI && obj->GetComponent<RocketBooster>()) ShowNitro(true);
    }
    const VehicleFigures figures = tally.Figures();
    torqueForce = static_cast<float>(figures.drive);
    std::erase_if(listWepon, [](const Weak<GunVehicle>& g) { return !g; });
    RelativeTorque = figures.Steering(VehicleAI);
    if (myRigidbody) myRigidbody->SetMass(static_cast<float>(figures.mass));
}

// Only stores a goal in posCoM; in the garage Update then glides the marker towards it. Height is
// fixed at 0. Two blocks centred at x 0 and x 4 give x 2.
void VehicleControll::CenterOfMass() {
    if (listBlock.size() < 2) return;
    Vector3 sum(0);
    for (const auto& entry : listBlock)
        if (GameObject* obj = entry.get()) sum += RendererCentre(*obj);
    const float n = static_cast<float>(listBlock.size());
    posCoM = Vector3(sum.x / n, 0, sum.z / n);
}

void VehicleControll::SaveVehicle() {
    // With no block besides the cabin nothing is saved, and SaveData is not called.
    if (listBlock.size() < 2) return;
    DropVanished(listBlock);
    curRockets = 0;
    SaveArrVehicle record;
    // Entry 0, the cabin, is not written, matching LoadVehicle, which keeps it when clearing.
    for (size_t i = 1; i < listBlock.size(); ++i) {
        GameObject* obj = listBlock[i].get();
        if (obj->name() == kRocketTurretName) ++curRockets;
        Vector3 p = obj->transform().localPosition();
        Quaternion q = obj->transform().localRotation();
        auto r = [](float v) { return SaveArrVehicle::Round2(v); };
        // The quaternion constructor takes w first, then x, y and z; another order would store a
        // different rotation.
        record.Append(obj->name(), {r(p.x), r(p.y), r(p.z)}, Quaternion(r(q.w), r(q.x), r(q.y), r(q.z)));
    }
    // Counts the cabin as well: five entries in listBlock give a total of 5 with four appended
    // blocks.
    record.totalBlock = static_cast<int32_t>(listBlock.size());
    if (SaveLoadData::SaveLoadScr) SaveLoadData::SaveLoadScr->SaveData(record);
}

// ---- Connection check of the running vehicle ---------------------------------------------

void VehicleControll::CheckBlockConnectWithCabina() {
    // The root's own checkLinkBlock means a check is running; the field of the same name on a
    // block means it was found joined. Requests made during a run are dropped, not queued.
    if (checkLinkBlock || loadMenu) return;
    checkLinkBlock = true;
    StartCoroutine(CheckAllBlock());
}

ConnectionPoint* VehicleControll::FindJoinedAt(Vector3 p) const {
    for (size_t i = 1; i < listBlock.size(); ++i) {
        ConnectionPoint* cp = BlockOf(listBlock[i]);
        // Passing over marked blocks lets repeated searches reach further ones, and a block
        // without a parent no longer belongs to the vehicle.
        if (!cp || cp->checkLinkBlock || !cp->transform()->parent()) continue;
        if (cp->pointConnection.empty()) {
            // The comparison is strict: 0.05 apart counts as joined, exactly kNear does not.
            if (math::Distance(cp->transform()->position(), p) < kNear) return cp;
            continue;
        }
        for (Transform* q : cp->pointConnection)
            if (q && math::Distance(q->position(), p) < kNear) return cp;
    }
    return nullptr;
}

// Starts at the cabin's connection points and calls CheckCon on the first joined block found at
// each. Blocks then have one second to get marked; those still unmarked are treated as cut off and
// lose all HP. If the cabin is gone, no search is started, but the wait and the sweep still run.
Routine VehicleControll::CheckAllBlock() {
    if (ConnectionPoint* cabin = cPCabine.get()) {
        for (Transform* point : cabin->pointConnection) {
            if (!point) continue;
            if (ConnectionPoint* cp = FindJoinedAt(point->position())) cp->CheckCon();
        }
    }
    co_await WaitForSeconds(1);
    for (size_t i = 1; i < listBlock.size(); ++i) {
        ConnectionPoint* cp = BlockOf(listBlock[i]);
        if (!cp) continue;
        // Marks are reset during the sweep so that the next check does not take old ones for fresh
        // results.
        if (cp->checkLinkBlock) cp->checkLinkBlock = false;
        else cp->SetBlocHP(0);
    }
    // Stays set until the sweep is over, so a second run cannot clear marks this one still needs.
    checkLinkBlock = false;
}

// ---- Every frame --------------------------------------------------------------------------

void VehicleControll::Update() {
    if (destroyed) return;
    ReadInput();
    // Without a HUD the vehicle stands in the garage, where just the centre-of-mass marker moves,
    // at 2 units per second so it glides instead of jumping.
    if (!uIelement) {
        if (CoM) {
            Vector3 at = CoM->position();
            if (math::Distance(at, posCoM) >= 1e-5f) CoM->SetPosition(math::MoveTowards(at, posCoM, 2.0f * Time::deltaTime));
        }
        return;
    }
    // Passing false makes this a fall check: it does nothing unless the vehicle is below
    // kFallHeight.
    RespVehicle(false);
    RecoverEnergy();
    if (!VehicleAI || vehiclePlayer)
        uIelement->SetSpeedText(std::to_string(math::RoundToInt(speed)) + " km");
    if (audioEngine) {
        if (!audioEngine->isPlaying()) audioEngine->Play();
        // Pitch rises in a straight line with speed: 0.3 at rest, 1.0 at 45 and 1.7 at 90.
        audioEngine->SetPitch(speed / 45.0f * 0.7f + 0.3f);
    }
    if (changeTarget) changeTarget(*this);
    // Comes last because it may call Destruction, after which Update returns at once on later
    // frames.
    WatchCabin();
}

void VehicleControll::ReadInput() {
    // A computer vehicle takes its input solely from the driver callback; without one, vertInput
    // and horInput keep their values.
    if (VehicleAI) {
        if (computerDriver) computerDriver(*this);
        return;
    }
    if (!uIelement) return;
    auto nitroHeld = [&] { return uIelement->ButtonValue(HudButton::Nitro) == 1.0f; };
    if (Platform::IsMobile()) {
        vertInput = uIelement->ButtonValue(HudButton::Gas) - uIelement->ButtonValue(HudButton::Break);
        horInput = uIelement->ButtonValue(HudButton::Right) - uIelement->ButtonValue(HudButton::Left);
        // Reads the nitro state of the previous frame, as it is refreshed on the next line.
        // Holding nitro on a phone therefore gives full throttle from the following frame on; the
        // desktop branch leaves throttle to the axis.
        if (rocketBooster) vertInput = 1;
        rocketBooster = nitroHeld();
    } else {
        vertInput = Input::GetAxis("Vertical");
        horInput = Input::GetAxis("Horizontal");
        rocketBooster = Input::GetKey(KeyCode::LeftControl) || nitroHeld();
    }
}

void VehicleControll::RecoverEnergy() {
    float energy = gunEnergy;
    const float max = gunEnergyMax;
    if (energy < max) {
        energy += Time::deltaTime * static_cast<float>(recoveryEnergy);
        // A lockout with two thresholds. It begins when energy is still at or below zero after
        // this frame's recovery and ends only above a fifth of the maximum: with 100, firing stays
        // flagged as unavailable until energy passes 20.
        if (energy <= 0) notEnergy = true;
        if (notEnergy && energy > max / 5.0f) notEnergy = false;
    }
    // Also when full: energy handed out beyond the full figure does not stay.
    gunEnergy = std::clamp(energy, 0.0f, std::max(max, 0.0f));
}

// The cabin's HP is the source and Strength follows it, so damage done to the cabin reaches the
// vehicle here.
void VehicleControll::WatchCabin() {
    ConnectionPoint* cabin = cPCabine.get();
    if (!cabin) return;
    if (static_cast<int32_t>(Strength) != cabin->GetBlockHP()) {
        Strength = cabin->GetBlockHP();
        // A computer vehicle under fire with nothing to drive at looks for a target now.
        if (VehicleAI && !targetForAi) timerSearchTargetForAI = Time::time;
    }
    if (Strength <= 0) {
        Destruction();
    } else if (VehicleAI && !vehiclePlayer && pvpMode && listWepon.empty()) {
        // A computer vehicle in pvpMode without weapons gives up; the zero is picked up as
        // Strength on the next frame and leads to Destruction. Lost weapons leave listWepon in
        // CheckAllMass, so this can come a little after the last one breaks.
        cabin->SetBlocHP(0);
    }
}

void VehicleControll::Destruction() {
    // Set first: Update, and the driving part of FixedUpdate, stop on this flag during the second
    // before the object is removed.
    destroyed = true;
    speed = 0;
    ConnectionPoint* cabin = cPCabine.get();
    if (!VehicleAI || vehiclePlayer) {
        TargetsHelper::PlayerDestroy();
    } else if (cabin && !cabin->damageFromAI) {
        TargetsHelper::SetDamageStatick(1, 0, 1);
    }
    // Iterates over a copy, so the loop stays valid even if breaking a block changes listBlock.
    std::vector<Weak<GameObject>> blocks = listBlock;
    for (const auto& entry : blocks)
        if (ConnectionPoint* cp = BlockOf(entry)) cp->SetBlocHP(0);
    if (myRigidbody) myRigidbody->SetIsKinematic(true);
    if (playerCanvas) playerCanvas->SetActive(false);
    engine::Destroy(gameObject(), 1.0f);
}

void VehicleControll::ChangeAutoFire(int idGun) {
    switch (idGun) {
        case 0: autoFireMashine = !autoFireMashine; break;
        case 1: autoFireSniper = !autoFireSniper; break;
        case 2: autoFireRocket = !autoFireRocket; break;
        case 3: autoFireGrenade = !autoFireGrenade; break;
        default: break;
    }
}

// ---- Respawn and online exit ----------------------------------------------------------------

void VehicleControll::RespVehicle(bool resp) {
    Transform* self = transform();
    Vector3 pos = self->position();
    // Written as a negated comparison, so a NaN height does not trigger a respawn by itself.
    if (!resp && !(pos.y < kFallHeight)) return;
    // A requested respawn costs all stored energy; being lifted back after a fall does not.
    if (resp) gunEnergy = 0;
    RaycastHit hit;
    float y = 1;
    // The ray starts at height 50 and reaches down to -10. Ground at height 3 puts the vehicle at
    // 4; if nothing is hit, it is placed at 1.
    if (Physics::Raycast(Vector3(pos.x, 50, pos.z), Vector3(0, -1, 0), hit, 60)) y = hit.point.y + 1;
    // Keep only the heading.
    Vector3 fwd = self->forward();
    fwd.y = 0;
    // A vehicle pointing straight up or down has almost no horizontal forward vector, and
    // normalizing that would fail, so it gets the identity rotation.
    Quaternion heading = math::Magnitude(fwd) > 1e-5f ? math::LookRotation(math::Normalized(fwd)) : math::Identity();
    self->SetPositionAndRotation(Vector3(pos.x, y, pos.z), heading);
    if (!VehicleAI && uIelement) StartCoroutine(RespawnButtonPause());
}

// Hides the button for five seconds so that respawns cannot be requested in quick succession.
Routine VehicleControll::RespawnButtonPause() {
    if (uIelement) uIelement->ShowRespawnButton(false);
    co_await WaitForSeconds(5);
    if (uIelement) uIelement->ShowRespawnButton(true);
}

void VehicleControll::DestroyVehicle() {
    if (!netController) return;
    if (uIelement) uIelement->ButtonMenu(0);
    // Removes nothing directly; the zero HP makes WatchCabin run the usual destruction.
    if (ConnectionPoint* cabin = cPCabine.get()) cabin->SetBlocHP(0);
}

// ---- Every physics step ------------------------------------------------------------------------

void VehicleControll::FixedUpdate() {
    Vector3 pos = transform()->position();
    // Holds the distance moved in one physics step, not a velocity per second. Drive relies on
    // that for its sideways test.
    slideSpeed = pos - LastPosSpeed;
    LastPosSpeed = pos;
    // Measured before the early return so the speed stays current while coasting. A step of 0.3
    // units reads as 30.
    speed = math::Magnitude(slideSpeed) * 100.0f;
    if ((vertInput == 0 && horInput == 0) || destroyed) return;
    speed = std::min(speed, kShownSpeedCap);
    // Distance grows only while there is input, and from the capped speed: 60 over a step of 0.02
    // seconds adds 1.2.
    DriveDistanse += speed * Time::fixedDeltaTime;
    Drive();
}

void VehicleControll::Drive() {
    Transform* self = transform();
    const float lateral = self->InverseTransformDirection(slideSpeed).x;
    // No drive or steering is applied at or above the cap, which is lower for computer vehicles.
    if (listWheel.empty() || !(speed < (VehicleAI ? kDriveCapAI : kDriveCap))) return;
    if (!myRigidbody) return;

    float remaining = torqueForce;
    const size_t wheels = listWheel.size();
    const Vector3 right = self->right();
    const Vector3 down = -self->up();
    for (size_t i = 0; i < wheels; ++i) {
        Rigidbody* wheel = listWheel[i].get();
        if (!wheel) {
            // A wheel that broke off: forget it, and push nothing more this step.
            listWheel.erase(listWheel.begin() + static_cast<std::ptrdiff_t>(i));
            // Both lists must lose the same index, or later wheels would probe the ground with
            // another wheel's offset.
            if (i < downPointWheel.size()) downPointWheel.erase(downPointWheel.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
        const float side = std::clamp(self->InverseTransformPoint(wheel->position()).x, -1.0f, 1.0f);
        // Wheels on opposite sides turn at different rates to steer. With vertInput 1 and horInput
        // 0.5, a wheel at least one unit to the right gets half the torque and its counterpart on
        // the left gets 1.5 times.
        wheel->AddTorque(right * (torqueForce * (vertInput - side * horInput)), ForceMode::Impulse);
        const float lowered = i < downPointWheel.size() ? downPointWheel[i] : 0.0f;
        const Vector3 origin = wheel->position() - Vector3(0, lowered, 0);
        // All layers except layer 9 can count as ground.
        const uint32_t notVehicles = ~(1u << 9);
        if (!Physics::Raycast(origin, down, 1.1f, notVehicles)) {
            wheel->AddForce(Vector3(0, -100, 0), ForceMode::Acceleration);
            // Each wheel without ground under it takes its share of the drive away: with
            // torqueForce 200 and four wheels, one in the air leaves 150. It is also pushed down
            // to regain contact.
            remaining -= torqueForce / static_cast<float>(listWheel.size());
        }
    }
    // With every wheel in the air there is nothing to push against, so neither steering nor drive
    // is applied.
    if (remaining <= 0) return;
    const float dt = Time::fixedDeltaTime;
    const Vector3 up = self->up();
    // Turns the body in response to sideways slip, but not while the driver steers.
    if (std::abs(lateral) > 0.25f && horInput == 0) myRigidbody->AddTorque(up * (lateral * dt * 400.0f), ForceMode::Acceleration);
    float turn = RelativeTorque;
    if (vertInput == 0) turn *= 0.5f;
    float steer = horInput * turn;
    // Steering flips in reverse, so the vehicle backs towards the side being steered to.
    if (vertInput < 0) steer = -steer;
    myRigidbody->AddTorque(up * steer, ForceMode::VelocityChange);
    myRigidbody->AddForce(self->forward() * (vertInput * remaining * 15.0f), ForceMode::Force);
}

void VehicleControll::Inspect(Inspector& out) const {
    // Counts list entries, including expired ones that have not been purged yet.
    out.Field("blocks", static_cast<int>(listBlock.size()));
    out.Field("wheels", static_cast<int>(listWheel.size()));
    out.Field("weapons", static_cast<int>(listWepon.size()));
    out.Field("curRockets", curRockets);
    out.Field("Strength", static_cast<int>(Strength));
    out.Field("maxStrength", static_cast<int>(maxStrength));
    out.Field("gunEnergy", static_cast<float>(gunEnergy));
    out.Field("gunEnergyMax", static_cast<float>(gunEnergyMax));
    out.Field("recoveryEnergy", static_cast<float>(recoveryEnergy));
    out.Field("RelativeTorque", RelativeTorque);
    out.Field("torqueForce", torqueForce);
    out.Field("speed", speed);
    out.Field("destroyed", destroyed);
    out.Field("notEnergy", notEnergy);
    out.Field("assembled", assembled_);
}

int VehicleControll::GetDriveDistanse() const { return SaturatedInt(DriveDistanse); }
