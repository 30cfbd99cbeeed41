/*
 * Registers a joint with its physics world while enabled and passes setting changes on. The world
 * is looked up at the first enable and kept, so removal needs no lookup; removing an unregistered
 * joint does nothing.
 */
#include "engine/physics/joint.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Joint::~Joint() {
    if (world_) world_->RemoveJoint(this);
}

void Joint::OnEnable() {
    if (!world_) world_ = &PhysicsWorld::Of(*gameObject()->world());
    world_->AddJoint(this);
}

void Joint::OnDisable() {
    if (world_) world_->RemoveJoint(this);
}

void Joint::OnDestroy() {
    if (world_) world_->RemoveJoint(this);
}

void Joint::SetConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    connectedSet_ = body != nullptr;
    Changed(true);
}

void Joint::SetAnchor(Vector3 value) {
    anchor_ = value;
    Changed(true);
}

void Joint::SetAxis(Vector3 value) {
    axis_ = value;
    Changed(true);
}

void Joint::SetBreakForce(float value) {
    breakForce_ = value;
    Changed(false);
}

// True discards the captured frames, so the current placement becomes the held one; false keeps
// them. Before the first enable the value simply waits.
void Joint::Changed(bool reconnect) {
    if (world_) world_->MarkJointDirty(this, reconnect);
}

}  // namespace engine
