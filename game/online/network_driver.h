#pragma once
// The driver of a remote copy: nobody steers it here; it follows its owner's reports. Its
// body stays kinematic and is moved to the smoothed placement every frame, so contacts and
// ray casts see it where it is shown and physics never pulls it away from the reports.
#include "engine/math/math.h"
#include "game/online/remote_placement.h"
#include "game/vehicle/vehicle_driver.h"

namespace game {

class SyncVehicle;

class NetworkDriver : public VehicleDriver {
public:
    static constexpr float kSpeedPerFrameDistance = 100.0f;  // observed speed per unit moved in a frame

    explicit NetworkDriver(const SyncVehicle& reports) : reports_(reports) {}
    DriverKind kind() const override { return DriverKind::Network; }
    void OnVehicleStart(VehicleController& vehicle) override;
    // Moves the copy one frame toward the reports; the controls stay at rest.
    void Drive(VehicleController& vehicle, VehicleControls& controls) override;
    void Inspect(engine::Inspector& out) const override;

    // Movement of the last frame and the speed figure it shows.
    engine::Vector3 slide() const { return slide_; }
    float observedSpeed() const { return observedSpeed_; }
    engine::Vector3 position() const { return placement_.position; }

private:
    const SyncVehicle& reports_;
    RemotePlacement placement_;
    bool placed_ = false;
    engine::Vector3 slide_{0};
    float observedSpeed_ = 0;
};

}  // namespace game
