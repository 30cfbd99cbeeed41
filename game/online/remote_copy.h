#pragma once
// Another player's vehicle on this client: built block by block from the uploaded vehicle
// string, moved by its network driver after the owner's reports, wheels spun and motor
// pitched by the movement, turrets fired for show, the label kept at the cabin's strength,
// and taken apart when the cabin's strength reaches 0. Its vehicle root stays switched off;
// the blocks it builds join the root's block list, so relayed damage and the connection
// check after a block broke off work on the copy itself.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/online/remote_copy_plan.h"

namespace engine {
class AudioSource;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class ConnectionPoint;
class GunVehicle;
class LookAtLabel;
class NetworkDriver;
class SyncVehicle;
class VehicleController;

class RemoteCopy {
public:
    static constexpr double kBlockInterval = 0.05;  // seconds between two records built
    static constexpr float kWheelTurnDivisor = 3.5f;
    static constexpr float kMotorSpeedDivisor = 50.0f;
    static constexpr float kMotorPitchRange = 0.7f;
    static constexpr float kMotorIdlePitch = 0.3f;
    static constexpr float kWheelSpinSpeed = 0.2f;  // observed speed below which wheels stand
    static constexpr double kRemoveDelay = 1.0;     // seconds from the cabin's end to the copy's

    RemoteCopy(SyncVehicle& sync, VehicleController& vehicle);
    ~RemoteCopy();

    // Once a frame (Part D of the copy's work): label, building, destruction, movement.
    void Update();
    // The show shots of RpcClientFire.
    void Fire(int32_t aFM, int32_t aFR, int32_t aFG);

    bool building() const { return createBlock_ && !built_; }
    bool built() const { return built_; }
    bool destroyed() const { return destroyed_; }
    // Damage for that serial may still find its block: the building has not passed it yet.
    bool MayStillBuild(int32_t serial) const;
    // Blocks built so far, the cabin included.
    int blockCount() const;
    int strength() const { return strength_; }
    // Turret shots fired for show so far.
    int showShots() const { return showShots_; }
    NetworkDriver* driver() const;

private:
    engine::Routine Build();
    bool BuildBlock(const RemoteCopyPlan::Block& block);
    void Assemble();
    void CheckDestruction();
    void SpinWheelsAndMotor();
    void ShowLabel();

    SyncVehicle& sync_;
    VehicleController& vehicle_;
    engine::AudioSource* motor_ = nullptr;
    LookAtLabel* label_ = nullptr;
    RemoteCopyPlan plan_;
    size_t nextRecord_ = 0;
    bool createBlock_ = false;
    bool built_ = false;
    bool destroyed_ = false;
    bool nameShown_ = false;
    int strength_ = 0;
    int startStrength_ = 0;
    int showShots_ = 0;
    float pitchEngine_ = kMotorIdlePitch;
    engine::Vector3 lastPosSpeed_{0};
    std::vector<engine::Weak<engine::GameObject>> listWheel_;
    std::vector<engine::Weak<GunVehicle>> gunMashine_, gunRocket_, gunGrenade_;
};

}  // namespace game
