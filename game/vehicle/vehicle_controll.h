#pragma once
// The vehicle root: reads its vehicle (the player's file, a computer template or a received
// vehicle string), creates every block under itself, keeps the vehicle's figures (mass,
// strength, energy, drive and steering), and drives it: controls every frame, wheels,
// steering and drive every physics step, respawn and destruction.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "game/core/safe_float.h"
#include "game/core/safe_int.h"
#include "game/core/save_arr_vehicle.h"

namespace engine {
class AudioSource;
class GameObject;
class Rigidbody;
class Transform;
namespace ui {
class Image;
}
}  // namespace engine
class ConnectionPoint;
class GunVehicle;
class MeshCombiner;
class NetworkedVehicle;
class VehicleHud;
class CameraOrbit;

class VehicleControll : public engine::Component {
public:
    static constexpr const char* kCabinName = "Cabina";
    static constexpr const char* kRocketTurretName = "Turret_rocket";
    static constexpr float kNear = 0.1f;          // connection points this close are joined
    static constexpr float kDriveCap = 100.0f;    // no drive at or above this speed
    static constexpr float kDriveCapAI = 50.0f;
    static constexpr float kShownSpeedCap = 120.0f;
    static constexpr float kFallHeight = -20.0f;

    VehicleControll();
    ~VehicleControll() override;

    // Figures, in the order the game declares them -----------------------------------
    std::vector<engine::Weak<engine::GameObject>> listBlock;  // entry 0: the cabin
    std::vector<engine::Weak<engine::Rigidbody>> listWheel;   // bodies of powered wheels
    std::vector<engine::Weak<GunVehicle>> listWepon;
    std::vector<float> downPointWheel;  // per listWheel entry: ground probe offset
    int curRockets = 0;
    SafeInt Strength;
    SafeInt maxStrength;
    float vertInput = 0;
    SafeFloat gunEnergy;
    SafeFloat gunEnergyMax;
    float RelativeTorque = 6;
    SafeFloat recoveryEnergy;
    float horInput = 0;
    float torqueForce = 200;
    float speed = 0;
    float DriveDistanse = 0;
    float timerMoveForverd = 0;
    float timerResp = 0;
    float timerSearchTargetForAI = 0;
    float timerChangePlayer = 0;
    float timerSearchNewTarget = 0;
    bool autoFireMashine = true;
    bool autoFireSniper = true;
    bool autoFireRocket = true;
    bool autoFireGrenade = true;
    bool rocketBooster = false;
    bool destroyed = false;
    bool checkLinkBlock = false;
    bool notEnergy = false;
    bool moveForvard = false;
    bool netController = false;
    bool loadMenu = false;
    bool vehiclePlayer = false;
    engine::Transform* CoM = nullptr;
    engine::Transform* WeaponTarget = nullptr;
    engine::Vector3 slideSpeed{0};
    engine::Vector3 LastPosSpeed{0};
    engine::Vector3 posCoM{0};
    engine::Vector3 startPosAi{0};
    engine::Transform* myTransform = nullptr;
    engine::Rigidbody* myRigidbody = nullptr;
    VehicleHud* uIelement = nullptr;  // battle HUD; null in the garage
    engine::GameObject* playerCam = nullptr;
    engine::AudioSource* audioEngine = nullptr;
    MeshCombiner* meshCombiner = nullptr;
    engine::Weak<ConnectionPoint> cPCabine;
    bool pvpMode = false;
    bool copyVehiclePlayer = false;
    bool VehicleAI = false;
    bool shootingAtAI = false;
    float minDistanceAttack = 0;
    float distToTarget = 0;
    int StrengthTemp = 0;
    std::string userNameAI;
    engine::GameObject* playerCanvas = nullptr;
    engine::Transform* targetForAi = nullptr;
    engine::ui::Image* ImageHPfill = nullptr;  // fill of the floating strength bar
    std::string nameAI;
    std::string vehicleData;
    NetworkedVehicle* syncVehicle = nullptr;

    // Seams for the parts that build on the vehicle: the computer driver sets vertInput and
    // horInput each frame; the target choice runs after the motor sound.
    std::function<void(VehicleControll&)> computerDriver;
    std::function<void(VehicleControll&)> changeTarget;

    // Assembly -------------------------------------------------------------------------
    void LoadVehicle(bool clear);
    engine::Routine CreateBlock();
    void CollectVehicle();
    void CheckAllBlock(bool netVehicle);
    void CheckNullBlock();
    engine::Routine CheckNull();
    engine::Routine CheckAllMass(bool netVehicle);
    void CenterOfMass();
    void SaveVehicle();
    // Connection check of the running vehicle.
    void CheckBlockConnectWithCabina();
    engine::Routine CheckAllBlock();
    // First block from entry 1 on that is attached, unmarked and joined at point p: it has a
    // connection point near p, or has none and stands near p. Null when none.
    ConnectionPoint* FindJoinedAt(engine::Vector3 p) const;

    // Driving --------------------------------------------------------------------------
    void RespVehicle(bool resp);
    void DestroyVehicle();
    void ChangeAutoFire(int idGun);

    // Properties -----------------------------------------------------------------------
    SafeInt GetStrength() const { return Strength; }
    SafeInt GetMaxStrength() const { return maxStrength; }
    SafeFloat GetGunEnergy() const { return gunEnergy; }
    SafeFloat GetGunEnergyMax() const { return gunEnergyMax; }
    void SetGunEnergy(float value) { gunEnergy = value; }
    float GetSpeed() const { return speed; }
    bool GetDestroyed() const { return destroyed; }
    bool GetNotEnergy() const { return notEnergy; }
    int GetCurRockets() const { return curRockets; }
    bool GetVehiclePlayer() const { return vehiclePlayer; }
    int GetDriveDistanse() const;

    // Assembly is done (figures computed, body dynamic); tests and tools wait for it.
    bool assembled() const { return assembled_; }
    // The last assembly stopped at a block without an asset, or had no record.
    bool assemblyFailed() const { return assemblyFailed_; }

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "VehicleControll"; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    std::optional<SaveArrVehicle> ChooseRecord(bool& fromString);
    void BindControls();
    static CameraOrbit* MainCameraOrbit();  // the orbit rig the main camera hangs on
    
    void ReadInput();
    void RecoverEnergy();
    void WatchCabin();
    void Destruction();
    void Drive();
    void ShowNitro(bool show);
    engine::Routine RespawnButtonPause();

    bool assembled_ = false;
    bool assemblyFailed_ = false;
};
