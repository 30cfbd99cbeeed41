#include "game/vehicle/vehicle_life.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/core/connection_point.h"
#include "game/vehicle/block_damage.h"
#include "game/vehicle/play_area.h"
#include "game/vehicle/score_listener.h"
#include "game/vehicle/vehicle_controller.h"
#include "game/vehicle/vehicle_driving.h"
#include "game/vehicle/vehicle_hud.h"

using namespace engine;

namespace game {

void VehicleLife::WatchCabin() {
    ConnectionPoint* cabin = owner_.blocks().cabin();
    if (!cabin) {
        // Never built, it has no strength to lose and the battle would wait for it for ever.
        // A remote or uploaded vehicle is its sender's to end.
        if (owner_.assembly().failed() && !destroyed_ && !owner_.IsNetworked() && !owner_.IsPvpOpponent()) {
            Log::Warning("Машина " + owner_.gameObject()->name() + " не собрана и выбывает из боя");
            Destroy();
        }
        return;
    }
    VehicleStats& stats = owner_.stats();
    if (static_cast<int32_t>(stats.strength()) != cabin->GetBlockHP()) {
        stats.SetStrength(cabin->GetBlockHP());
        // A computer vehicle under fire with nothing to drive at looks for a target now.
        VehicleTargeting& targeting = owner_.targeting();
        if (owner_.IsComputerDriven() && !targeting.driveTarget()) targeting.SearchDriveTargetAt(Time::time);
    }
    if (stats.strength() <= 0) {
        Destroy();
    } else if (owner_.IsPvpOpponent() && owner_.blocks().weapons().empty()) {
        SetBlockHP(*cabin, 0);
    }
}

void VehicleLife::Destroy() {
    destroyed_ = true;
    owner_.driving().Stop();
    if (ScoreListener* listener = ScoreListener::Current())
        listener->OnKill(DescribeHitVehicle(owner_), lastHit_);
    const std::vector<VehicleBlocks::Entry> blocks = owner_.blocks().blocks();
    for (const auto& entry : blocks)
        if (GameObject* obj = entry.get())
            if (auto* cp = obj->GetComponent<ConnectionPoint>()) SetBlockHP(*cp, 0);
    if (Rigidbody* body = owner_.body()) body->SetIsKinematic(true);
    owner_.targeting().HideStrengthBar();
    engine::Destroy(owner_.gameObject(), removeDelay_);
}

void VehicleLife::Respawn(bool resp) {
    Transform* self = owner_.transform();
    Vector3 pos = self->position();
    // Thrown under the floor or past the walls, a vehicle comes back as from a fall.
    const PlayArea* area = PlayArea::Current();
    const bool outside = area && !area->Contains(pos);
    if (!resp && !(pos.y < kFallHeight) && !outside) return;
    if (resp) owner_.stats().SetEnergy(0);
    if (outside) {
        Log::Info("Машина " + owner_.gameObject()->name() + " вне поля боя, возвращена");
        pos = area->Inside(pos);
    }
    // Past the vehicle layer: the vehicle's own roof is not the ground.
    RaycastHit hit;
    float y = kNoGroundHeight;
    if (Physics::Raycast(Vector3(pos.x, kProbeHeight, pos.z), Vector3(0, -1, 0), hit, kProbeLength,
                         VehicleDriving::kNotVehicles))
        y = hit.point.y + kLiftAboveGround;
    // Keep only the heading.
    Vector3 fwd = self->forward();
    fwd.y = 0;
    Quaternion heading =
        math::Magnitude(fwd) > 1e-5f ? math::LookRotation(math::Normalized(fwd)) : math::Identity();
    self->SetPositionAndRotation(Vector3(pos.x, y, pos.z), heading);
    owner_.driving().ForgetPosition();
    // Set down at rest, wheels and all: whatever threw it does not throw it on.
    for (Rigidbody* body : owner_.gameObject()->GetComponentsInChildren<Rigidbody>()) {
        if (body->isKinematic()) continue;
        body->SetVelocity(Vector3(0));
        body->SetAngularVelocity(Vector3(0));
    }
    if (!owner_.IsComputerDriven() && owner_.hud()) owner_.StartCoroutine(RespawnButtonPause());
}

Routine VehicleLife::RespawnButtonPause() {
    if (VehicleHud* hud = owner_.hud()) hud->ShowRespawnButton(false);
    co_await WaitForSeconds(kRespawnPause);
    // The HUD is asked for again after the wait instead of being held across it.
    if (VehicleHud* hud = owner_.hud()) hud->ShowRespawnButton(true);
}

void VehicleLife::LeaveOnline() {
    if (!owner_.IsNetworked()) return;
    if (VehicleHud* hud = owner_.hud()) hud->TogglePauseMenu();
    if (ConnectionPoint* cabin = owner_.blocks().cabin()) SetBlockHP(*cabin, 0);
}

}  // namespace game
