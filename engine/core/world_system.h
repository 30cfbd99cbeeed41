#pragma once
// An engine facility that takes part in the frame (physics, audio, UI events).
namespace engine {

class GameObject;

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void BeforeFrame() {}            // before fixed steps (input, UI events)
    virtual void FixedStep(float /*dt*/) {}  // after every FixedUpdate of one step
    virtual void AfterFixedStep() {}         // contact and trigger callbacks
    virtual void AfterUpdate() {}            // after Update and due routines, before LateUpdate
    virtual void EndFrame() {}               // after LateUpdate and removals
    virtual void OnObjectDestroyed(GameObject*) {}
};

}  // namespace engine
