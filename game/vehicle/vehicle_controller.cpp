/*
 * Ties one vehicle's parts together across the engine's callbacks. Awake registers shared hooks;
 * Start finds the body, network link and controls before asking the assembly to build. Update lets
 * the driver fill the controls before the energy, motor and targeting parts run, and FixedUpdate
 * turns those same controls into motion. A null HUD pointer replaces the battle work with a glide
 * of the centre marker. Destruction ends the per-frame work, while the physics step keeps being
 * called.
 */
#include "game/vehicle/vehicle_controller.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/core/block_links.h"
#include "game/core/checked_math.h"
#include "game/core/localization_text.h"
#include "game/core/vehicle_figures.h"
#include "game/vehicle/block_template_builder.h"
#include "game/vehicle/camera_orbit.h"
#include "game/vehicle/mesh_combiner.h"
#include "game/vehicle/networked_vehicle.h"
#include "game/vehicle/vehicle_hud.h"

using namespace engine;

namespace game {

namespace {
// Blocks find their vehicle root through the links the block component asks.
void LinkBlocksToVehicles() {
    BlockLinks& links = BlockLinks::Get();
    // The links are shared by the whole game, so the first vehicle to wake installs the lookup and
    // later ones leave it alone.
    if (links.vehicleOf) return;
    links.vehicleOf = [](GameObject& obj) -> BlockLinks::Ref {
        return BlockLinks::Ref(obj.GetComponent<VehicleController>());
    };
}
}  // namespace

VehicleController::VehicleController() = default;
VehicleController::~VehicleController() = default;

void VehicleController::SetUp(AudioSource* motor, Transform* centreMarker, MeshCombiner* combiner,
                              GameObject* cabin) {
    motor_ = motor;
    centreMarker_.SetMarker(centreMarker);
    meshCombiner_ = combiner;
    if (cabin) blocks_.Add(cabin);
}

void VehicleController::Awake() {
    LinkBlocksToVehicles();
    BlockTemplateBuilder::Register();
}

// ---- Start-up ---------------------------------------------------------------------------

void VehicleController::Start() {
    // Settled before BindControls and the assembly run, so code reached from either can already
    // ask InGarage.
    inGarage_ = GarageMenuHooks::Find() != nullptr;
    // The garage's vehicle stays merged while it is built on.
    if (meshCombiner_) meshCombiner_->MergeWhileEdited(inGarage_);
    body_ = GetComponent<Rigidbody>();
    centreMarker_.Start();
    stats_.Reset();
    networked_ = NetworkedVehicle::On(*gameObject());
    // Needs networked_ to be found already, since it asks IsNetworked. It also starts the drivers
    // and sets the fire switches before the assembly begins.
    BindControls();
    // The asynchronous mode starts the assembly itself once the opponent's string came.
    if (!IsPvpOpponent()) assembly_.Reload();
}

void VehicleController::BindControls() {
    if (!motor_) motor_ = GetComponent<AudioSource>();
    if (motor_) motor_->SetPitch(kMotorIdlePitch);
    stats_.Reset();
    if (driver_) driver_->OnVehicleStart(*this);
    if (standIn_) standIn_->OnVehicleStart(*this);
    controls_.fire = holdFire_ ? FireSwitches::AllOff() : FireSwitches{};
    life_.Revive();
    targeting_.Start();

    hud_ = VehicleHud::Find();
    // Without a HUD there is nothing to bind, so the camera is aimed at the marker and the rest is
    // skipped.
    if (!hud_) {
        // The garage's camera orbits the centre-of-mass marker.
        if (CameraOrbit* orbit = MainCameraOrbit(); orbit && centreMarker_.marker())
            orbit->playerTarget = centreMarker_.marker()->gameObject();
        return;
    }
    // The HUD keeps these actions and may call them after the vehicle is gone; the weak handle
    // then turns the call into nothing.
    Weak<VehicleController> self(this);
    if (IsNetworked())
        hud_->AddExitMenuAction([self] {
            if (self) self->life().LeaveOnline();
        });
    // Decided once, at the start: a later HandOver rebinds nothing, so the HUD and camera stay
    // with the player's vehicle while the computer steers it.
    if (!IsComputerDriven()) {
        hud_->SetRespawnAction([self] {
            if (self) self->life().Respawn(true);
        });
        hud_->SetPlayerVehicle(this);
        targeting_.HideStrengthBar();
        if (CameraOrbit* orbit = MainCameraOrbit()) orbit->playerTarget = gameObject();
    }
}

std::string VehicleController::SpeedText(float kilometresPerHour) {
    // The unit in the player's language: "{0} km/h".
    std::string text = LocalizationText::GetText("text_speed");
    const std::string figure = std::to_string(math::RoundToInt(kilometresPerHour));
    // With "{0} km/h", 87.6 becomes "88 km/h". A text lacking the placeholder gets the figure put
    // in front, so the number still shows.
    if (const size_t at = text.find("{0}"); at != std::string::npos) return text.replace(at, 3, figure);
    return figure + " " + text;
}

CameraOrbit* VehicleController::MainCameraOrbit() {
    Camera* cam = Camera::main();
    // Climbs to the root because the orbit component sits there rather than on the camera itself;
    // the result is null without a main camera.
    return cam ? cam->transform()->root()->gameObject()->GetComponent<CameraOrbit>() : nullptr;
}

// ---- Every frame and every physics step -----------------------------------------------------

void VehicleController::Update() {
    // The driver is skipped too, so controls_ keeps its last values after destruction; the driving
    // step tests destroyed() for itself.
    if (life_.destroyed()) return;
    if (driver_) driver_->Drive(*this, controls_);
    if (!hud_) {
        centreMarker_.Glide(Time::deltaTime);
        return;
    }
    life_.Respawn(false);
    stats_.RecoverEnergy(Time::deltaTime);
    if (!IsComputerDriven() || IsPlayerVehicle()) hud_->SetSpeedText(SpeedText(driving_.kilometresPerHour()));
    PlayMotor();
    targeting_.ChangeTarget();
    life_.WatchCabin();
}

void VehicleController::FixedUpdate() {
    driving_.Step();
}

void VehicleController::PlayMotor() {
    if (!motor_) return;
    if (!motor_->isPlaying()) motor_->Play();
    // Linear in speed: 0 gives 0.3, 22.5 gives 0.65 and 45 gives 1.0. Nothing is clamped here, so
    // higher speeds raise the pitch further.
    motor_->SetPitch(driving_.speed() / kMotorFullSpeed * kMotorPitchRange + kMotorIdlePitch);
}

// ---- For the parts ----------------------------------------------------------------------------

void VehicleController::ShowNitro(bool show) {
    if (hud_) hud_->ShowNitroButton(show);
}

void VehicleController::RequestMeshMerge() {
    // Just raises a flag on the combiner, so several requests before it is handled cost no more
    // than one.
    if (meshCombiner_) meshCombiner_->combineB = true;
}

bool VehicleController::HandOver() {
    if (!standIn_) return false;
    // Ownership moves with the swap, so a second call restores the first arrangement. The controls
    // are untouched until the new driver's next Drive, and the fire switches carry over.
    std::swap(driver_, standIn_);
    return true;
}

void VehicleController::Inspect(Inspector& out) const {
    // The keys are the game's own names: scripts read them.
    out.Field("blocks", static_cast<int>(blocks_.count()));
    out.Field("wheels", static_cast<int>(blocks_.wheels().size()));
    out.Field("weapons", static_cast<int>(blocks_.weapons().size()));
    out.Field("curRockets", stats_.rockets());
    out.Field("Strength", static_cast<int>(stats_.strength()));
    out.Field("maxStrength", static_cast<int>(stats_.maxStrength()));
    out.Field("gunEnergy", static_cast<float>(stats_.energy()));
    out.Field("gunEnergyMax", static_cast<float>(stats_.maxEnergy()));
    out.Field("recoveryEnergy", static_cast<float>(stats_.recovery()));
    out.Field("RelativeTorque", stats_.steering());
    out.Field("torqueForce", stats_.drive());
    out.Field("speed", driving_.speed());
    out.Field("destroyed", life_.destroyed());
    out.Field("notEnergy", stats_.outOfEnergy());
    out.Field("assembled", assembly_.figuresReady());
    const engine::GameObject* aim = targeting_.weaponTarget();
    // Having no target is reported as an empty name, which keeps the key present for scripts.
    out.Field("WeaponTarget", aim ? aim->name() : std::string());
    const engine::GameObject* drive = targeting_.driveTarget();
    out.Field("targetForAi", drive ? drive->name() : std::string());
    if (driver_) driver_->Inspect(out);
}

}  // namespace game
