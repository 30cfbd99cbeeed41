#include "game/scenes/range_target.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "game/core/connection_point.h"
#include "game/vehicle/vehicle_controller.h"
#include "game/vehicle/vehicle_root_template.h"

using namespace engine;

namespace game {

namespace {
// The range's target stands still and, as a computer vehicle, is the player's opponent. Hits
// push a vehicle away; this one holds its ground (it may still fall and tilt) so a test of
// weapons measures the weapons.
class StandingDriver : public VehicleDriver {
public:
    DriverKind kind() const override { return DriverKind::Computer; }
    void Drive(VehicleController& vehicle, VehicleControls& controls) override {
        controls.throttle = 0;
        controls.steering = 0;
        if (auto* body = vehicle.gameObject()->GetComponent<Rigidbody>(); body && !body->isKinematic()) {
            const Vector3 vel = body->velocity();
            body->SetVelocity({0, std::min(vel.y, 0.0f), 0});
        }
    }
};
}  // namespace

// Looks at direct children of the root only; a block that has come off or has no strength left is
// not counted.
int RangeTarget::AttachedBlocks() const {
    int n = 0;
    for (const Transform* child : transform()->children())
        if (const auto* cp = child->gameObject()->GetComponent<ConnectionPoint>(); cp && cp->GetBlockHP() > 0)
            ++n;
    return n;
}

// Uses the same filter as AttachedBlocks: children with strengths 30, 0 and 20 give 50 here and 2
// there.
int RangeTarget::AttachedStrength() const {
    int sum = 0;
    for (const Transform* child : transform()->children())
        if (const auto* cp = child->gameObject()->GetComponent<ConnectionPoint>(); cp && cp->GetBlockHP() > 0)
            sum += cp->GetBlockHP();
    return sum;
}

void RangeTarget::Inspect(Inspector& out) const {
    out.Field("blocks", AttachedBlocks());
    out.Field("blocksStrength", AttachedStrength());
}

// A target already put up by an earlier SpawnTarget call is kept, so there are not two.
void RangeTargetKeeper::Start() {
    if (!target_) SpawnTarget();
}

VehicleController* RangeTargetKeeper::SpawnTarget() {
    GameObject* root = VehicleRootTemplate::Build(nullptr);
    root->SetName(kTargetVehicleName);
    root->transform().SetPositionAndRotation({0, kSpawnHeight, kDistance}, math::Euler(0, 180, 0));
    root->AddComponent<RangeTarget>();
    auto* v = root->GetComponent<VehicleController>();
    // A copy of the player's own vehicle that stands still and never fires.
    v->SetDriver(std::make_unique<StandingDriver>());
    v->assembly().SetCopiesPlayerVehicle(true);
    v->SetHoldFire(true);
    v->life().SetRemoveDelay(kReplaceSeconds + kWreckLinger);
    target_ = v;
    destroyedAt_ = -1.0f;
    return v;
}

void RangeTargetKeeper::Update() {
    VehicleController* v = target_.get();
    if (!v) {
        SpawnTarget();
        return;
    }
    if (!v->life().destroyed()) return;
    if (destroyedAt_ < 0) {
        destroyedAt_ = Time::time;
        wreckBlocks_ = v->blocks().blocks();
        return;
    }
    if (Time::time - destroyedAt_ < kReplaceSeconds) return;
    // The new target stands where the wreck lay: the wreck goes with it.
    ClearWreck();
    v->gameObject()->SetName(std::string(kTargetVehicleName) + " (wreck)");
    Destroy(v->gameObject());
    ++replaced_;
    SpawnTarget();
}

void RangeTargetKeeper::ClearWreck() {
    for (const auto& block : wreckBlocks_)
        if (GameObject* b = block.get()) Destroy(b);
    wreckBlocks_.clear();
}

void RangeTargetKeeper::Inspect(Inspector& out) const {
    out.Field("replaced", replaced_);
    out.Field("targetDestroyed", target_ && target_->life().destroyed());
}

}  // namespace game
