#pragma once
// Owns every object, runs the frame, loads scenes. One world is current at a time;
// tests make their own.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/world_system.h"

namespace engine {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* current();

    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    void Destroy(Object* obj, float delay = 0.0f);
    void DestroyImmediate(Object* obj);
    void DontDestroyOnLoad(GameObject* obj);

    // One frame of frameTime seconds: fixed steps, Update, due routines, LateUpdate,
    // removals, scene change.
    void Step(float frameTime);
    void RunFrames(int frames, float frameTime = 1.0f / 60.0f);
    void RunSeconds(float seconds, float frameTime = 1.0f / 60.0f);

    Scene& activeScene() { return *active_; }
    void LoadSceneNow(const std::string& name);  // used at start-up and by the frame's end
    void RequestSceneLoad(const std::string& name);
    const std::string& pendingScene() const { return pendingScene_; }

    // Object lookup. Paths are names joined by "/" from a scene root; a bare name matches
    // the object of that name when it is unique in the scenes.
    GameObject* FindObject(std::string_view nameOrPath, bool includeInactive) const;
    std::vector<GameObject*> FindAllByName(std::string_view name, bool includeInactive) const;
    std::vector<GameObject*> AllRoots() const;  // active scene, then survivors

    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (GameObject* root : AllRoots())
            for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (GameObject* root : AllRoots())
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    // first: before the systems already there (a replay sets the input before the UI reads it).
    void AddSystem(WorldSystem* system, bool first = false);
    void RemoveSystem(WorldSystem* system);
    template <class T>
    T* GetSystem() const {
        for (auto* s : systems_)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }
    // Systems the world owns (created on first use by their facility).
    void AdoptSystem(std::unique_ptr<WorldSystem> system);

    // A replay steps with the recorded frame times whatever the loop measured; empty: as given.
    void SetFrameTimeSource(std::function<float(float)> source) { frameTimeSource_ = std::move(source); }
    // Game time not yet spent on fixed steps; part of the clock a recorded battle starts from.
    float fixedAccumulator() const { return accumulator_; }
    void SetFixedAccumulator(float seconds) { accumulator_ = seconds; }

    // Changes whenever an object or component comes or goes, moves to another parent or is
    // (de)activated: what a GetComponentsInChildren over the roots could answer differently.
    // Never the same number in two worlds, so a cache keyed by it cannot take one for another.
    uint64_t hierarchyVersion() const { return hierarchyVersion_; }

    RoutineScheduler& routines() { return routines_; }
    size_t objectCount() const { return objects_.size(); }
    size_t componentCount() const;

    // --- called by GameObject and Component ---
    void OnComponentAttached(Component* c);
    void OnActivationChanged(GameObject* root, bool wasActive);
    void OnEnabledChanged(Component* c);
    void Reparent(GameObject* obj, Transform* newParent);
    void OnHierarchyChanged();

private:
    void RunPendingStarts();
    void FixedSteps(float frameTime);
    // Calls hook (FixedUpdate, Update, LateUpdate) on every started, enabled component.
    void CallOnRunning(void (Component::*hook)());
    void ProcessRemovals();
    void DestroyTree(GameObject* obj);
    void DestroyComponentNow(Component* c);
    void ActivateComponent(Component* c);
    void DeactivateComponent(Component* c);
    void CompactBehaviours();
    void RemoveRoot(GameObject* obj);
    void AddRoot(GameObject* obj, Scene* scene);

    struct PendingDestroy {
        Weak<Object> target;
        float dueTime;
    };

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> behaviours_;  // creation order; null once removed
    std::vector<Component*> pendingStart_;
    std::vector<PendingDestroy> pendingDestroy_;
    std::vector<WorldSystem*> systems_;
    std::vector<std::unique_ptr<WorldSystem>> ownedSystems_;
    RoutineScheduler routines_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> survivors_;
    std::string pendingScene_;
    float accumulator_ = 0;
    std::function<float(float)> frameTimeSource_;
    bool hasNullBehaviours_ = false;
    World* previous_ = nullptr;
    uint64_t hierarchyVersion_ = 0;
};

}  // namespace engine
