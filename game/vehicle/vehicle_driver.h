#pragma once
// Who drives a vehicle. Each vehicle has one driver; it fills the vehicle's controls once a
// frame and keeps its own state. The player's driver lives here; the computer's, the replay's
// and the pvp opponent's live in the folders above, as will the network driver of a remote
// copy. Handing a vehicle to another driver is all it takes to change who drives it.
namespace engine {
class Inspector;
}

namespace game {

class VehicleController;
struct VehicleControls;

enum class DriverKind {
    Player,       // the player's keys, controller or touch pedals
    Replay,       // the player's recorded input
    Computer,     // a computer opponent, or the player's vehicle on the auto-battle switch
    PvpOpponent,  // an uploaded vehicle the computer drives
    Network,      // a remote player's copy, following that player's reports
};

class VehicleDriver {
public:
    virtual ~VehicleDriver() = default;
    virtual DriverKind kind() const = 0;
    // When the vehicle starts; the place it stands then is where a computer driver goes home to.
    virtual void OnVehicleStart(VehicleController& vehicle) { (void)vehicle; }
    // Once a frame, before the vehicle reads its controls. The fire switches are not the driver's.
    virtual void Drive(VehicleController& vehicle, VehicleControls& controls) = 0;
    virtual void Inspect(engine::Inspector& out) const { (void)out; }

    // The computer steers: it keeps to the lower speed cap and the player's HUD is not its own.
    bool ComputerSteers() const {
        return kind() == DriverKind::Computer || kind() == DriverKind::PvpOpponent;
    }
    // It drives for the player: the vehicle's hits and losses are the player's.
    bool DrivesForThePlayer() const { return kind() == DriverKind::Player || kind() == DriverKind::Replay; }
};

// A driver whose controls never change: a practice target standing still, a bench's vehicle
// driving in circles. It counts as the kind it was given.
class HeldDriver : public VehicleDriver {
public:
    explicit HeldDriver(DriverKind kind, float throttle = 0, float steering = 0)
        : kind_(kind), throttle_(throttle), steering_(steering) {}
    DriverKind kind() const override { return kind_; }
    void Drive(VehicleController& vehicle, VehicleControls& controls) override;

private:
    DriverKind kind_;
    float throttle_;
    float steering_;
};

}  // namespace game
