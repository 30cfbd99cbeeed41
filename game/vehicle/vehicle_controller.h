#pragma once
// The vehicle root: one on the root object of every vehicle, the garage's included. It starts
// the vehicle, binds its controls and runs its parts in the game's order; each part has one job:
// assembly (record, blocks, figures, save), blocks (the lists), stats (the running figures),
// breakage (after blocks broke off), driving (input and drive) and life (cabin, respawn, end).
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "game/core/safe_float.h"
#include "game/core/safe_int.h"
#include "game/vehicle/vehicle_assembly.h"
#include "game/vehicle/vehicle_blocks.h"
#include "game/vehicle/vehicle_breakage.h"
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

// What the computer driver and the target choice keep on a vehicle between frames.
struct ComputerDriving {
    float timerMoveForward = 0;
    float timerRespawn = 0;
    float timerSearchTarget = 0;  // when a targetless computer vehicle next looks for one
    float timerChangePlayer = 0;  // when a computer vehicle next turns on the player
    float timerSearchNewTarget = 0;
    bool movingForward = false;
    bool shootingAtComputer = false;
    float minDistanceAttack = 0;
    float distanceToTarget = 0;
    int strengthBefore = 0;
    std::string userName;
    engine::GameObject* playerCanvas = nullptr;  // floating name and strength bar
    engine::Weak<engine::GameObject> target;     // the vehicle root it drives toward
    engine::ui::Image* strengthBarFill = nullptr;
    engine::Weak<engine::GameObject> weaponTarget;  // the vehicle root its weapons aim at
    engine::Vector3 startPosition{0};
};

// The weapon kinds' auto-fire switches.
struct AutoFire {
    bool machine = true;
    bool sniper = true;
    bool rocket = true;
    bool grenade = true;
};

class VehicleController : public engine::Component {
public:
    static constexpr const char* kCabinName = "Cabina";
    static constexpr float kMarkerSpeed = 2.0f;  // garage: the centre marker glides this many units a second
    static constexpr float kMotorIdlePitch = 0.3f;
    static constexpr float kMotorPitchRange = 0.7f;  // added to the idle pitch at kMotorFullSpeed
    static constexpr float kMotorFullSpeed = 45.0f;
    static constexpr int kChangePlayerMinSeconds = 30;  // drawn from 30 to 89
    static constexpr int kChangePlayerMaxSeconds = 90;

    VehicleController();
    ~VehicleController() override;

    // Set up by the root template: motor sound, centre-of-mass marker, mesh combiner, cabin.
    void SetUp(engine::AudioSource* motor, engine::Transform* centreMarker, MeshCombiner* combiner,
               engine::GameObject* cabin);

    // What the vehicle is; set by the scene before it starts (the HUD toggles the computer driver).
    void SetPlayerVehicle(bool player) { player_ = player; }
    bool IsPlayerVehicle() const { return player_; }
    void SetComputerDriven(bool computer) { computerDriven_ = computer; }
    bool IsComputerDriven() const { return computerDriven_; }
    // The opponent of the asynchronous mode, built from a received vehicle string.
    void SetPvpOpponent(bool pvp) { pvpOpponent_ = pvp; }
    bool IsPvpOpponent() const { return pvpOpponent_; }
    void SetVehicleString(std::string text) { vehicleString_ = std::move(text); }
    const std::string& vehicleString() const { return vehicleString_; }
    // A computer vehicle built from the player's own vehicle file.
    void SetCopiesPlayerVehicle(bool copies) { copiesPlayer_ = copies; }
    bool CopiesPlayerVehicle() const { return copiesPlayer_; }
    // The computer vehicle's template under "VehicleAI/".
    void SetTemplateName(std::string name) { templateName_ = std::move(name); }
    const std::string& templateName() const { return templateName_; }
    bool IsNetworked() const { return networked_ != nullptr; }
    NetworkedVehicle* networked() const { return networked_; }
    bool InGarage() const { return inGarage_; }

    // Seams for the parts that build on the vehicle: the computer driver sets the controls each
    // frame (driving().SetInput); a target choice set here replaces the vehicle's own
    // (targeting().ChangeTarget), which runs after the motor sound.
    void SetComputerDriver(std::function<void(VehicleController&)> driver) {
        computerDriver_ = std::move(driver);
    }
    void SetTargetChoice(std::function<void(VehicleController&)> choice) {
        targetChoice_ = std::move(choice);
    }

    // Parts.
    VehicleBlocks& blocks() { return blocks_; }
    const VehicleBlocks& blocks() const { return blocks_; }
    VehicleStats& stats() { return stats_; }
    const VehicleStats& stats() const { return stats_; }
    VehicleDriving& driving() { return driving_; }
    const VehicleDriving& driving() const { return driving_; }
    ComputerDriving& computer() { return computer_; }
    const ComputerDriving& computer() const { return computer_; }
    // The weapon target, the computer's driving target and the floating strength bar; the
    // computer driver calls ChangeTargetForAI and LookAtCanvas every frame.
    VehicleTargeting& targeting() { return targeting_; }
    // A vehicle whose weapons stay silent: its switches start off and it picks no target.
    void SetHoldFire(bool hold) { holdFire_ = hold; }
    bool HoldsFire() const { return holdFire_; }
    const AutoFire& autoFire() const { return autoFire_; }

    // Assembly.
    void Reload() { assembly_.Load(false); }       // removes all blocks but the cabin and builds again
    void ClearToCabin() { assembly_.Load(true); }  // removes all blocks but the cabin
    void StartAssembly() { assembly_.Start(); }    // the asynchronous mode, once the string came
    void CollectFigures() { assembly_.Collect(); }
    bool SaveVehicle() { return assembly_.Save(); }
    SaveArrVehicle CurrentRecord() { return assembly_.CurrentRecord(); }
    void AddBlock(engine::GameObject* block) { blocks_.Add(block); }  // placed in the garage
    bool IsAssembling() const { return assembly_.state() == VehicleAssembly::State::Assembling; }
    // Assembly is done (figures computed, body dynamic); tests and tools wait for it.
    bool assembled() const { return assembly_.figuresReady(); }
    bool assemblyFailed() const { return assembly_.failed(); }
    // Garage: the marker's resting place becomes the centre of the blocks.
    void UpdateCentreOfMass();
    engine::Vector3 centreOfMassTarget() const { return markerTarget_; }
    engine::Transform* centreMarker() const { return centreMarker_; }
    MeshCombiner* meshCombiner() const { return meshCombiner_; }

    // Breakage.
    void AfterBlockBrokeOff(bool networked) { breakage_.AfterBlockBrokeOff(networked); }
    void ForgetRemovedBlocks() { breakage_.ForgetRemovedBlocks(); }
    void CheckLinksToCabin() { breakage_.CheckLinksToCabin(); }
    ConnectionPoint* FindJoinedAt(engine::Vector3 p) const { return breakage_.FindJoinedAt(p); }
    bool linkCheckRunning() const { return breakage_.linkCheckRunning(); }

    // Life and controls.
    void Respawn(bool resp) { life_.Respawn(resp); }
    void SetRemoveDelay(float seconds) { life_.SetRemoveDelay(seconds); }
    void LeaveOnline() { life_.LeaveOnline(); }
    // 0 machine guns, 1 sniper guns, 2 rockets, 3 grenades; other values change nothing.
    void ToggleAutoFire(int weaponKind);

    // Figures for other parts.
    SafeInt GetStrength() const { return stats_.strength(); }
    SafeInt GetMaxStrength() const { return stats_.maxStrength(); }
    SafeFloat GetGunEnergy() const { return stats_.energy(); }
    SafeFloat GetGunEnergyMax() const { return stats_.maxEnergy(); }
    void SetGunEnergy(float value) { stats_.SetEnergy(value); }
    float GetSpeed() const { return driving_.speed(); }
    bool GetDestroyed() const { return life_.destroyed(); }
    bool IsOutOfEnergy() const { return stats_.outOfEnergy(); }
    int GetRocketCount() const { return stats_.rockets(); }
    int GetDriveDistance() const;
    bool BoosterRequested() const { return driving_.boosterRequested(); }

    // For the parts.
    engine::Rigidbody* body() const { return body_; }
    VehicleHud* hud() const { return hud_; }
    void ShowNitro(bool show);
    void RequestMeshMerge();
    // Puts the centre marker there (world) and the body's centre of mass under it at ground level.
    void PlaceCentreOfMass(engine::Vector3 world);

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "VehicleControll"; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void BindControls();
    void GlideMarker();
    void PlayMotor();
    static CameraOrbit* MainCameraOrbit();  // the orbit rig the main camera hangs on

    VehicleAssembly assembly_{*this};
    VehicleBlocks blocks_;
    VehicleStats stats_;
    VehicleBreakage breakage_{*this};
    VehicleDriving driving_{*this};
    VehicleLife life_{*this};
    VehicleTargeting targeting_{*this};
    ComputerDriving computer_;
    AutoFire autoFire_;

    bool player_ = false;
    bool computerDriven_ = false;
    bool pvpOpponent_ = false;
    bool copiesPlayer_ = false;
    bool holdFire_ = false;
    bool inGarage_ = false;
    std::string templateName_;
    std::string vehicleString_;
    std::function<void(VehicleController&)> computerDriver_;
    std::function<void(VehicleController&)> targetChoice_;

    engine::Transform* centreMarker_ = nullptr;
    engine::Vector3 markerTarget_{0};
    engine::Rigidbody* body_ = nullptr;
    VehicleHud* hud_ = nullptr;  // battle HUD; null in the garage
    engine::AudioSource* motor_ = nullptr;
    MeshCombiner* meshCombiner_ = nullptr;
    NetworkedVehicle* networked_ = nullptr;
};

}  // namespace game
