/*
 * Runs a world: it keeps the game objects, moves them through the frame and takes them out again.
 * Step sets the clocks, then starts new components, spends time on fixed steps, calls Update and
 * LateUpdate, and only then removes what was queued and changes scene. Attaching, activating and
 * enabling all end in ActivateComponent or DeactivateComponent, whose flags decide which hooks a
 * component gets. Destroy only queues; DestroyTree and DestroyComponentNow do the removal and
 * detach the object from lists, systems and parent. Each structural change calls
 * OnHierarchyChanged so that caches keyed by the version go stale.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

namespace engine {
namespace {
World* currentWorld = nullptr;
// One counter for all worlds. Each change takes the next number, so two worlds can't hold the same
// version even if both changed equally often.
std::atomic<uint64_t> lastHierarchyVersion{0};

void ForEachInTree(GameObject* obj, const std::function<void(GameObject*)>& fn) {
    fn(obj);
    auto children = obj->transform().children();  // copy: fn may reparent
    for (Transform* c : children) ForEachInTree(c->gameObject(), fn);
}
}  // namespace

// Worlds nest like a stack: the new one remembers the world that was current and the destructor
// puts it back, so they have to be destroyed in reverse order of creation. The clock is global and
// starts over here.
World::World()
    : active_(std::make_unique<Scene>("", -1)), survivors_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
    previous_ = currentWorld;
    currentWorld = this;
    OnHierarchyChanged();
    Time::Reset();
    MainThread::MarkCurrentAsMain();
}

World::~World() {
    // Routines go first so that none can resume while the objects they work on are being torn
    // down.
    routines_.Clear();
    // Tear down roots last-created first so children see their parents while going.
    for (auto* scene : {active_.get(), survivors_.get()}) {
        // A copy, since DestroyTree takes each root out of scene->roots_ through RemoveRoot.
        auto roots = scene->roots_;
        for (auto it = roots.rbegin(); it != roots.rend(); ++it) DestroyTree(*it);
    }
    objects_.clear();
    // Owned systems outlive the objects because DestroyTree still calls OnObjectDestroyed on every
    // registered system.
    ownedSystems_.clear();
    currentWorld = previous_;
}

World* World::current() {
    return currentWorld;
}

void World::OnHierarchyChanged() {
    hierarchyVersion_ = ++lastHierarchyVersion;
}

GameObject* World::CreateObject(std::string name, Transform* parent) {
    auto obj = std::unique_ptr<GameObject>(new GameObject(this, std::move(name)));
    GameObject* raw = obj.get();
    objects_.push_back(std::move(obj));
    OnHierarchyChanged();
    // A child is linked straight to its parent and gets no scene_ here; AddRoot sets that field
    // for roots alone. The new child becomes the last sibling.
    if (parent) {
        raw->transform_.parent_ = parent;
        parent->children_.push_back(&raw->transform_);
        for (auto& c : parent->gameObject()->components()) c->OnTransformChildrenChanged();
    } else {
        AddRoot(raw, active_.get());
    }
    return raw;
}

void World::AddRoot(GameObject* obj, Scene* scene) {
    OnHierarchyChanged();
    obj->scene_ = scene;
    scene->roots_.push_back(obj);
}

void World::RemoveRoot(GameObject* obj) {
    // A null scene_ means the object isn't in a root list, so there is nothing to take out.
    if (!obj->scene_) return;
    OnHierarchyChanged();
    auto& r = obj->scene_->roots_;
    r.erase(std::remove(r.begin(), r.end(), obj), r.end());
    obj->scene_ = nullptr;
}

// Unlinks obj, links it as the last child of newParent (null makes it a root), then tells both
// parents, and last of all runs the activation hooks if the move changed whether obj is active.
// Callbacks therefore see the finished tree.
void World::Reparent(GameObject* obj, Transform* newParent) {
    OnHierarchyChanged();
    Transform& t = obj->transform_;
    Transform* old = t.parent_;
    // Read before RemoveRoot, which clears scene_; otherwise a root moved to root level would lose
    // its scene and land in the active one.
    Scene* scene = obj->scene();
    if (old) {
        auto& c = old->children_;
        c.erase(std::remove(c.begin(), c.end(), &t), c.end());
    } else {
        RemoveRoot(obj);
    }
    // Only the parents' states are compared, as obj's own flag doesn't change in a move. With
    // activeSelf_ off, the object is inactive before and after, so no hooks run.
    bool wasActive = old ? old->gameObject()->activeInHierarchy() : true;
    t.parent_ = newParent;
    if (newParent)
        newParent->children_.push_back(&t);
    else
        AddRoot(obj, scene ? scene : active_.get());
    bool nowActive = newParent ? newParent->gameObject()->activeInHierarchy() : true;
    if (old)
        for (auto& c : old->gameObject()->components()) c->OnTransformChildrenChanged();
    if (newParent)
        for (auto& c : newParent->gameObject()->components()) c->OnTransformChildrenChanged();
    if (obj->activeSelf_ && wasActive != nowActive) OnActivationChanged(obj, wasActive);
}

// Survival belongs to whole trees: asking for a child moves its root, with everything below it, to
// the scene that LoadSceneNow leaves alone.
void World::DontDestroyOnLoad(GameObject* obj) {
    GameObject* root = obj->transform().root()->gameObject();
    if (root->scene_ == survivors_.get()) return;
    RemoveRoot(root);
    AddRoot(root, survivors_.get());
    root->dontDestroyOnLoad_ = true;
}

// --- component life --------------------------------------------------------------------

void World::OnComponentAttached(Component* c) {
    OnHierarchyChanged();
    behaviours_.push_back(c);
    if (c->gameObject()->activeInHierarchy()) ActivateComponent(c);
}

// Gives Awake once in a lifetime and OnEnable once per enabled spell. It can be called again at
// any time, because awoken_ and enabledCalled_ keep the hooks from repeating.
void World::ActivateComponent(Component* c) {
    if (c->IsPendingDestroy()) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    // Checked after Awake, which may have disabled the component or deactivated its object; then
    // OnEnable is held back until a later activation.
    if (c->enabled_ && !c->enabledCalled_ && c->gameObject()->activeInHierarchy()) {
        c->enabledCalled_ = true;
        c->OnEnable();
        if (!c->started_) pendingStart_.push_back(c);
    }
}

void World::DeactivateComponent(Component* c) {
    // OnDisable answers an earlier OnEnable only. The flag drops before the call so that a nested
    // deactivation doesn't send it twice.
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
}

// Call it after the flag or parent has changed, with the state from before. Switching on an object
// under an inactive parent leaves now equal to wasActive (both false), and no hook runs.
void World::OnActivationChanged(GameObject* root, bool wasActive) {
    OnHierarchyChanged();
    bool now = root->activeInHierarchy();
    if (now == wasActive) return;
    std::function<void(GameObject*)> visit = [&](GameObject* obj) {
        // A child that is itself inactive stays inactive, and so does its subtree.
        if (obj != root && !obj->activeSelf_) return;
        // Raw pointers are gathered first because a hook may add a component and make components_
        // reallocate.
        std::vector<Component*> comps;
        for (auto& c : obj->components_) comps.push_back(c.get());
        for (Component* c : comps) {
            if (now) {
                ActivateComponent(c);
            } else {
                DeactivateComponent(c);
                // Deactivating an object ends its components' routines. Disabling just the
                // component, through OnEnabledChanged, lets them run on.
                routines_.StopAll(c);
            }
        }
        auto children = obj->transform().children();
        for (Transform* t : children) visit(t->gameObject());
    };
    visit(root);
}

void World::OnEnabledChanged(Component* c) {
    if (!c->gameObject()->activeInHierarchy()) return;
    if (c->enabled_)
        ActivateComponent(c);
    else
        DeactivateComponent(c);
}

// Calls Start on queued components, once each. A component enabled, disabled and enabled again
// before its first frame is queued twice; started_ makes the second entry a no-op.
void World::RunPendingStarts() {
    // Start may create components; they start in the same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (!c || c->started_ || c->IsPendingDestroy() || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }
    // Components not started (disabled again before their first frame) wait for the next enable.
    pendingStart_.clear();
}

// --- removal ---------------------------------------------------------------------------

void World::Destroy(Object* obj, float delay) {
    if (!obj || obj->pendingDestroy_) return;
    if (delay <= 0.0f) {
        OnHierarchyChanged();
        // Marked now so lookups skip it; the memory goes at the end of the frame.
        if (auto* go = dynamic_cast<GameObject*>(obj)) {
            ForEachInTree(go, [](GameObject* o) { o->pendingDestroy_ = true; });
        }
        obj->pendingDestroy_ = true;
    }
    // The due time is on the game clock: at time 10 a delay of 2 gives 12, and the object goes at
    // the end of the first frame whose time has reached 12. The weak reference allows the object
    // to vanish earlier by another way.
    pendingDestroy_.push_back({Weak<Object>(obj), Time::time + std::max(0.0f, delay)});
}

void World::DestroyImmediate(Object* obj) {
    if (!obj) return;
    if (auto* go = dynamic_cast<GameObject*>(obj))
        DestroyTree(go);
    else if (auto* c = dynamic_cast<Component*>(obj))
        DestroyComponentNow(c);
    CompactBehaviours();
}

void World::DestroyComponentNow(Component* c) {
    OnHierarchyChanged();
    // Marked before any hook runs, so ActivateComponent refuses the component should a callback
    // try to enable it again.
    c->pendingDestroy_ = true;
    DeactivateComponent(c);
    routines_.StopAll(c);
    // A component that never had Awake, such as one on an object that was never active, gets no
    // OnDestroy either.
    if (c->awoken_) c->OnDestroy();
    routines_.StopAll(c);  // OnDestroy may start one
    // Slots are set to null, not erased, so this step doesn't shift the entries behind them.
    // CompactBehaviours later closes the gaps in behaviours_.
    std::replace(behaviours_.begin(), behaviours_.end(), c, static_cast<Component*>(nullptr));
    std::replace(pendingStart_.begin(), pendingStart_.end(), c, static_cast<Component*>(nullptr));
    hasNullBehaviours_ = true;
    GameObject* owner = c->gameObject();
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) {
        // Ownership moves to a local, so the component is already off its owner's list when
        // ComponentsChanged runs, and is freed only at the end of the block.
        std::unique_ptr<Component> keep = std::move(*it);
        list.erase(it);
        owner->ComponentsChanged();
    }
}

// Destroys obj and all below it at once; obj is a dangling pointer when this returns. The whole
// tree is marked before the first hook, so lookups made from OnDestroy skip all of it.
void World::DestroyTree(GameObject* obj) {
    OnHierarchyChanged();
    // Children first, so a parent's OnDestroy still finds itself whole only if it wants to.
    ForEachInTree(obj, [](GameObject* o) { o->pendingDestroy_ = true; });
    // A copy, because each child erases itself from children_ in its own DestroyTree call.
    auto children = obj->transform_.children_;
    for (auto it = children.rbegin(); it != children.rend(); ++it) DestroyTree((*it)->gameObject());
    std::vector<Component*> comps;
    for (auto& c : obj->components_) comps.push_back(c.get());
    for (Component* c : comps) DestroyComponentNow(c);
    // Systems hear of it once the components are gone but while the object is still valid, so that
    // they can drop what they hold for it.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnObjectDestroyed(obj);
    if (Transform* p = obj->transform_.parent_) {
        auto& pc = p->children_;
        pc.erase(std::remove(pc.begin(), pc.end(), &obj->transform_), pc.end());
        obj->transform_.parent_ = nullptr;
        // A parent that is being destroyed too isn't told about each child leaving.
        if (!p->gameObject()->pendingDestroy_)
            for (auto& c : p->gameObject()->components()) c->OnTransformChildrenChanged();
    } else {
        RemoveRoot(obj);
    }
    auto it = std::find_if(objects_.begin(), objects_.end(), [obj](auto& p) { return p.get() == obj; });
    if (it != objects_.end()) {
        // The last object fills the gap, which avoids shifting the vector but means objects_ isn't
        // in creation order. If obj is itself the last, an emptied pointer is moved onto itself
        // and then popped.
        std::unique_ptr<GameObject> keep = std::move(*it);
        *it = std::move(objects_.back());
        objects_.pop_back();
    }
}

void World::ProcessRemovals() {
    if (pendingDestroy_.empty()) return;
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (auto& p : pendingDestroy_) {
        if (!p.target) continue;
        (p.dueTime <= Time::time ? due : later).push_back(p);
    }
    // The queue is replaced before any hook runs, so a Destroy called from OnDestroy goes into the
    // new list and is handled in the next frame.
    pendingDestroy_ = std::move(later);
    for (auto& p : due) {
        Object* obj = p.target.get();
        if (!obj) continue;  // went with an earlier parent
        if (auto* go = dynamic_cast<GameObject*>(obj))
            DestroyTree(go);
        else if (auto* c = dynamic_cast<Component*>(obj))
            DestroyComponentNow(c);
    }
}

void World::CompactBehaviours() {
    if (!hasNullBehaviours_) return;
    behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
    hasNullBehaviours_ = false;
}

size_t World::componentCount() const {
    return static_cast<size_t>(
        std::count_if(behaviours_.begin(), behaviours_.end(), [](auto* c) { return c; }));
}

// --- the frame -------------------------------------------------------------------------

void World::CallOnRunning(void (Component::*hook)()) {
    // Components added by a hook wait for the next pass (and their Start).
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = behaviours_[i];
        // enabledCalled_ stands for both the component's enabled flag and its object being active,
        // since either one going off clears it through DeactivateComponent.
        if (c && c->started_ && c->enabledCalled_ && !c->IsPendingDestroy()) (c->*hook)();
    }
}

void World::FixedSteps(float frameTime) {
    // The cap covers the carried rest as well, which bounds the number of steps after a long
    // stall.
    accumulator_ = std::min(accumulator_ + frameTime, Time::maximumDeltaTime);
    const float fixedDt = Time::fixedDeltaTime;
    // During a step Time::time shows the fixed clock; the frame's own time is put back after the
    // loop.
    float frameClock = Time::time;
    // The small tolerance lets a step run when rounding leaves the sum a hair under fixedDt.
    while (accumulator_ + 1e-6f >= fixedDt) {
        accumulator_ -= fixedDt;
        Time::inFixedTimeStep = true;
        Time::fixedTime += fixedDt;
        Time::time = Time::fixedTime;
        Time::deltaTime = fixedDt;
        RunPendingStarts();
        CallOnRunning(&Component::FixedUpdate);
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(fixedDt);
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterFixedStep();
        routines_.ResumeFixedStep();
        Time::inFixedTimeStep = false;
    }
    Time::time = frameClock;
}

void World::Step(float frameTime) {
    static const auto wallStart = std::chrono::steady_clock::now();
    Time::realtimeSinceStartup =
        std::chrono::duration<float>(std::chrono::steady_clock::now() - wallStart).count();
    // The source replaces the measured time before any clock uses it, so the whole frame follows
    // the recorded value.
    if (frameTimeSource_) frameTime = frameTimeSource_(frameTime);
    Time::unscaledDeltaTime = frameTime;
    // Capped first, scaled second: 0.5 s with a maximum of 0.1 and a scale of 2 gives 0.2.
    // unscaledDeltaTime keeps the full 0.5.
    float dt = std::min(frameTime, Time::maximumDeltaTime) * Time::timeScale;
    ++Time::frameCount;
    Time::time += dt;
    float frameClock = Time::time;

    // Systems by index throughout: a callback (a click) may create the first of another kind.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeforeFrame();
    RunPendingStarts();
    FixedSteps(dt);

    Time::time = frameClock;
    // Fixed steps leave their own step length in deltaTime, so the frame's value has to be set
    // before Update reads it.
    Time::deltaTime = dt;
    // A second pass, for components that appeared during the fixed steps; they get Start before
    // this frame's Update.
    RunPendingStarts();
    CallOnRunning(&Component::Update);
    MainThread::RunPending();
    routines_.ResumeDue();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterUpdate();
    CallOnRunning(&Component::LateUpdate);
    ProcessRemovals();
    CompactBehaviours();
    if (!pendingScene_.empty()) {
        // The name is taken out before loading, so a scene requested while this one is being built
        // stays pending for the next frame.
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        LoadSceneNow(name);
    }
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndFrame();
    Input::EndFrame();  // pressed/released flags last one frame
}

void World::RunFrames(int frames, float frameTime) {
    for (int i = 0; i < frames; ++i) Step(frameTime);
}

void World::RunSeconds(float seconds, float frameTime) {
    // Rounds up to whole frames: 0.5 s in frames of 0.2 is 2.5, so 3 frames. The small subtraction
    // keeps a quotient of 60.000004 from becoming 61.
    int frames = static_cast<int>(std::ceil(seconds / frameTime - 1e-4f));
    RunFrames(frames, frameTime);
}

// --- scenes ----------------------------------------------------------------------------

void World::RequestSceneLoad(const std::string& name) {
    // Takes effect at the end of the frame; of several requests in one frame the last wins.
    pendingScene_ = name;
}

void World::LoadSceneNow(const std::string& name) {
    const SceneManager::Builder* builder = SceneManager::FindBuilder(name);
    // An unknown name leaves the current scene running untouched.
    if (!builder) {
        Log::Warning("World: scene not found (" + name + ")");
        return;
    }
    auto roots = active_->roots_;
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) DestroyTree(*it);
    CompactBehaviours();
    // Removals queued for objects of the old scene are void now.
    std::erase_if(pendingDestroy_, [](const PendingDestroy& p) { return !p.target; });
    // The new scene becomes active before its builder runs, because CreateObject puts parentless
    // objects into active_. Listeners are told after the builder has finished.
    active_ = std::make_unique<Scene>(name, SceneManager::BuildIndexOf(name));
    OnHierarchyChanged();
    (*builder)(*active_);
    SceneManager::FireSceneLoaded(*active_);
}

// --- lookup ----------------------------------------------------------------------------

std::vector<GameObject*> World::AllRoots() const {
    std::vector<GameObject*> out = active_->roots_;
    out.insert(out.end(), survivors_->roots_.begin(), survivors_->roots_.end());
    return out;
}

// Walks each tree depth first, parents before children. An inactive object ends its branch unless
// includeInactive is set, which is why testing activeSelf on the way down is enough.
std::vector<GameObject*> World::FindAllByName(std::string_view name, bool includeInactive) const {
    std::vector<GameObject*> out;
    std::function<void(GameObject*)> walk = [&](GameObject* o) {
        if (o->IsPendingDestroy()) return;
        if (!includeInactive && !o->activeSelf()) return;
        if (o->name() == name) out.push_back(o);
        for (Transform* c : o->transform().children()) walk(c->gameObject());
    };
    for (GameObject* r : AllRoots()) walk(r);
    return out;
}

// A bare name and a path are resolved differently. "/UI/Panel/Ok" looks for a root "UI" and then
// "Panel/Ok" below it, trying the next root of that name if the first has no such child. "Ok"
// alone searches all trees, and two matches with no root among them give null.
GameObject* World::FindObject(std::string_view path, bool includeInactive) const {
    if (path.empty()) return nullptr;
    if (path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    if (slash == std::string_view::npos) {
        auto all = FindAllByName(path, includeInactive);
        // Prefer a root of that name; otherwise the name must be unique.
        for (GameObject* o : all)
            if (!o->transform().parent()) return o;
        return all.size() == 1 ? all.front() : nullptr;
    }
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = path.substr(slash + 1);
    for (GameObject* r : AllRoots()) {
        if (r->name() != rootName || r->IsPendingDestroy()) continue;
        Transform* t = r->transform().Find(rest);
        if (!t) continue;
        if (!includeInactive && !t->gameObject()->activeInHierarchy()) continue;
        return t->gameObject();
    }
    return nullptr;
}

// --- systems ---------------------------------------------------------------------------

void World::AddSystem(WorldSystem* system, bool first) {
    // Registering a system twice would run its hooks twice a frame, so a repeat is ignored and its
    // place in the order stays.
    if (std::find(systems_.begin(), systems_.end(), system) != systems_.end()) return;
    if (first)
        systems_.insert(systems_.begin(), system);
    else
        systems_.push_back(system);
}

void World::RemoveSystem(WorldSystem* system) {
    // Only ends its part in the frame; a system handed to AdoptSystem stays alive until the world
    // is destroyed.
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

void World::AdoptSystem(std::unique_ptr<WorldSystem> system) {
    AddSystem(system.get());
    ownedSystems_.push_back(std::move(system));
}

}  // namespace engine
