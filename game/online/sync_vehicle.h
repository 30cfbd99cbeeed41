#pragma once
// The online vehicle: its appearance, placement, target, shots and player name, on the owner
// (who drives it and reports), on every other client (a remote copy) and on the server.
// Owner: switches its vehicle root on, uploads the block strengths, the vehicle string and
// the player's name once, then reports placement, target, fire, shots and broken blocks.
#include <functional>
#include <memory>
#include <string>

#include "engine/net/network_behaviour.h"
#include "game/core/save_arr_vehicle.h"
#include "game/online/fire_report_gate.h"
#include "game/vehicle/networked_vehicle.h"
#include "game/vehicle/sync_vehicle_fire.h"
#include "game/vehicle/sync_vehicle_hits.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace game {

class ConnectionPoint;
class RemoteCopy;
class VehicleController;

class SyncVehicle : public engine::NetworkBehaviour,
                    public SyncVehicleFire,
                    public SyncVehicleHits,
                    public NetworkedVehicle {
public:
    // Command numbers, in the order they are registered (peers rely on them).
    enum CommandNumber : uint8_t {
        kCmdSendBlocksStrength,
        kCmdSendVehicleToServer,
        kCmdSendNamePlayer,
        kCmdProvidePositionToServer,
        kCmdProvideRotationToServer,
        kCmdDestBlock,
        kCmdVehicleShot,
        kCmdChangeTarget,
        kCmdFireGun,
        kCmdSendMessage,
    };
    enum RpcNumber : uint8_t { kRpcClientFire, kRpcSend };
    // Bounds of what the reader takes from the network; the server's rules are tighter.
    static constexpr size_t kMaxStrengthsBytes = 8 * 1024;
    static constexpr size_t kMaxNameBytes = 4 * 1024;
    static constexpr size_t kMaxMessageBytes = 4 * 1024;
    static constexpr const char* kNamePrefix = "Vehicle ";

    SyncVehicle();
    ~SyncVehicle() override;

    // "Vehicle " + the identity number.
    static std::string ObjectName(uint32_t netId) { return kNamePrefix + std::to_string(netId); }
    // Runs on the owner before its vehicle root is switched on (the scene sets who drives).
    static inline std::function<void(VehicleController&)> onOwnerStart;
    // A remote copy's show shots (RpcClientFire) and a chat line (RpcSend), for the parts that
    // show them.
    static inline std::function<void(SyncVehicle&, int32_t aFM, int32_t aFR, int32_t aFG)> onClientFire;
    static inline std::function<void(const std::string& namePlayer, const std::string& messagePlayer)> onChat;

    // Synchronised, in serialisation order.
    engine::SyncVar<engine::Vector3> SyncPosCar{this, engine::Vector3(0), HookFor<engine::Vector3>()};
    engine::SyncVar<float> SyncSpeedCar{this};
    engine::SyncVar<engine::Quaternion> SyncRotCar{this, engine::Quaternion(0, 0, 0, 0),
                                                   HookFor<engine::Quaternion>()};
    engine::SyncVar<std::string> syncAllBlocks{this, "", HookFor<std::string>()};
    engine::SyncVar<std::string> syncBlocksStrength{this};
    engine::SyncVar<std::string> syncNameTarget{this};
    engine::SyncVar<std::string> syncPlayerName{this};

    // Owner's reporting state.
    engine::Vector3 lastPos{0};
    engine::Quaternion lastRot{0, 0, 0, 0};
    float thresholdPos = 0.1f;  // world units
    float thresholdRot = 0.1f;  // degrees
    float speed = 0;
    float timerSendFire = 0;
    bool combineBlock = false;
    SaveArrVehicle saveArr;
    ConnectionPoint* ePoint = nullptr;

    // Operations other parts call.
    void BlockShot(const std::string& PlayerID, int32_t serialNumberBlock, int32_t _damage) override;
    void DestBlock(int32_t serialNumberBlock) override;
    void CombineBlock() override;
    void SendTarget(const std::string& nameTarget) override;
    void SendFireGun(int Mashine, int Rocket, int Grenade) override;
    void SendCurStrength(int32_t strength) override;
    void SendMessagePlayer(const std::string& messagePlayer);

    // SyncVehicleFire
    bool IsLocalPlayer() const override { return isLocalPlayer(); }
    std::string TargetName() const override { return syncNameTarget.get(); }
    engine::GameObject* FindVehicle(const std::string& name) const override;

    // Server: the remote calls.
    void RpcClientFire(int32_t aFM, int32_t aFR, int32_t aFG) { SendRpc(kRpcClientFire, aFM, aFR, aFG); }
    void RpcSend(const std::string& namePlayer, const std::string& messagePlayer) {
        SendRpc(kRpcSend, namePlayer, messagePlayer);
    }

    // The vehicle of that object name among the networked objects of this instance's host.
    static SyncVehicle* Find(const std::string& name);

    // Another player's vehicle on this client: the copy it builds and moves; null elsewhere.
    RemoteCopy* remoteCopy() const { return remote_.get(); }
    // Chat lines this process received (RpcSend), for reports.
    static int chatLinesReceived() { return chatLinesReceived_; }

    // Owner: the placement reports of one frame (C); exposed for tests.
    void ReportPlacement();
    // Speed rounded to one decimal, halves to even.
    static float RoundSpeed(float value);
    // The angle between two rotations in degrees as the owner measures it.
    static float TurnDegrees(engine::Quaternion a, engine::Quaternion b);

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "SyncVehicle"; }

    // Takes its name "Vehicle " + identity number before its blocks start (they keep it).
    void OnStartNetwork() override;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    template <class T>
    typename engine::SyncVar<T>::Hook HookFor() {
        return [this](const T&) { ChangeHook(); };
    }
    void ChangeHook();
    void RegisterCommands();
    void StartOwner();
    engine::Routine CombineLater();

    VehicleController* vehicleControll_ = nullptr;
    std::unique_ptr<RemoteCopy> remote_;
    FireReportGate fireGate_;
    static inline int chatLinesReceived_ = 0;
};

}  // namespace game
