#pragma once
// The vehicle root: one on the root object of every vehicle, the garage's included. It starts
// the vehicle, binds its controls and runs its parts in the game's order; each part has one job:
// assembly (record, blocks, figures, save), blocks (the lists), stats (the running figures),
// breakage (after blocks broke off), driving (input and drive) and life (cabin, respawn, end).
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "game/core/safe_float.h"
#include "game/core/safe_int.h"
#include "game/vehicle/vehicle_assembly.h"
#include "game/vehicle/vehicle_blocks.h"
#include "game/vehicle/vehicle_breakage.h"
#include "game/vehicle/vehicle_centre_marker.h"
#include "game/vehicle/vehicle_controls.h"
#include "game/vehicle/vehicle_driver.h"
#include "game/vehicle/vehicle_driving.h"
#include "game/vehicle/vehicle_life.h"
#include "game/vehicle/vehicle_stats.h"
#include "game/vehicle/vehicle_targeting.h"

namespace engine {
class AudioSource;
class GameObject;
class Rigidbody;
class Transform;
namespace ui {
class Image;
}
}  // namespace engine

namespace game {

class CameraOrbit;
class MeshCombiner;
class NetworkedVehicle;
class VehicleHud;

class VehicleController : public engine::Component {
public:
    static constexpr float kMotorIdlePitch = 0.3f;
    static constexpr float kMotorPitchRange = 0.7f;  // added to the idle pitch at kMotorFullSpeed
    static constexpr float kMotorFullSpeed = 45.0f;

    VehicleController();
    ~VehicleController() override;

    // Set up by the root template: motor sound, centre-of-mass marker, mesh combiner, cabin.
    void SetUp(engine::AudioSource* motor, engine::Transform* centreMarker, MeshCombiner* combiner,
               engine::GameObject* cabin);

    // Who drives, set by the scene before the vehicle starts; without a driver it holds still
    // (the garage's vehicle). The stand-in is the computer driver the HUD's auto-battle switch
    // hands the player's vehicle to; HandOver swaps the two, and again to take it back.
    void SetDriver(std::unique_ptr<VehicleDriver> driver) { driver_ = std::move(driver); }
    void SetStandIn(std::unique_ptr<VehicleDriver> driver) { standIn_ = std::move(driver); }
    bool HandOver();
    VehicleDriver* driver() const { return driver_.get(); }
    VehicleDriver* standIn() const { return standIn_.get(); }
    // This frame's controls, as the driver and the fire switches set them.
    const VehicleControls& controls() const { return controls_; }
    // The computer steers it now.
    bool IsComputerDriven() const { return driver_ && driver_->ComputerSteers(); }
    // The player's own vehicle, also while the computer drives it: its hits count for the player.
    bool IsPlayerVehicle() const {
        return (driver_ && driver_->DrivesForThePlayer()) || (standIn_ && standIn_->DrivesForThePlayer());
    }
    // The opponent of the asynchronous mode, built from a received vehicle string.
    bool IsPvpOpponent() const { return driver_ && driver_->kind() == DriverKind::PvpOpponent; }
    bool IsNetworked() const { return networked_ != nullptr; }
    NetworkedVehicle* networked() const { return networked_; }
    bool InGarage() const { return inGarage_; }

    // Parts.
    VehicleBlocks& blocks() { return blocks_; }
    const VehicleBlocks& blocks() const { return blocks_; }
    VehicleStats& stats() { return stats_; }
    const VehicleStats& stats() const { return stats_; }
    // The speed and the distance driven; the driving itself follows the controls.
    VehicleDriving& driving() { return driving_; }
    const VehicleDriving& driving() const { return driving_; }
    // The weapon target, the computer's driving target and the floating strength bar; the
    // computer driver calls ChangeTargetForAI and LookAtCanvas every frame.
    VehicleTargeting& targeting() { return targeting_; }
    const VehicleTargeting& targeting() const { return targeting_; }
    // A vehicle whose weapons stay silent: its switches start off and it picks no target.
    void SetHoldFire(bool hold) { holdFire_ = hold; }
    bool HoldsFire() const { return holdFire_; }

    // Assembly, in the garage as in a battle; assembly().figuresReady() is what tests and tools
    // wait for.
    VehicleAssembly& assembly() { return assembly_; }
    const VehicleAssembly& assembly() const { return assembly_; }
    // The centre-of-mass marker the garage's camera orbits.
    VehicleCentreMarker& centreMarker() { return centreMarker_; }
    const VehicleCentreMarker& centreMarker() const { return centreMarker_; }
    MeshCombiner* meshCombiner() const { return meshCombiner_; }

    // What follows a block breaking off: the recount and the check of the links to the cabin.
    VehicleBreakage& breakage() { return breakage_; }
    const VehicleBreakage& breakage() const { return breakage_; }
    // The cabin's watch, destruction and respawn.
    VehicleLife& life() { return life_; }
    const VehicleLife& life() const { return life_; }
    // The HUD's fire switch of a weapon kind (FireSwitches counts them).
    void ToggleFire(int weaponKind) { controls_.fire.Toggle(weaponKind); }

    // For the parts.
    engine::Rigidbody* body() const { return body_; }
    VehicleHud* hud() const { return hud_; }
    void ShowNitro(bool show);
    void RequestMeshMerge();

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "VehicleControll"; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void BindControls();
    void PlayMotor();
    static CameraOrbit* MainCameraOrbit();  // the orbit rig the main camera hangs on
    static std::string SpeedText(float kilometresPerHour);

    VehicleAssembly assembly_{*this};
    VehicleBlocks blocks_;
    VehicleStats stats_;
    VehicleBreakage breakage_{*this};
    VehicleDriving driving_{*this};
    VehicleLife life_{*this};
    VehicleTargeting targeting_{*this};
    std::unique_ptr<VehicleDriver> driver_;
    std::unique_ptr<VehicleDriver> standIn_;
    VehicleControls controls_;

    bool holdFire_ = false;
    bool inGarage_ = false;

    VehicleCentreMarker centreMarker_;
    engine::Rigidbody* body_ = nullptr;
    VehicleHud* hud_ = nullptr;  // battle HUD; null in the garage
    engine::AudioSource* motor_ = nullptr;
    MeshCombiner* meshCombiner_ = nullptr;
    NetworkedVehicle* networked_ = nullptr;
};

}  // namespace game
