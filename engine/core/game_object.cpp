/*
 * Implements scene tree nodes that leave creation, activation events and destruction to the World.
 * Component lookups are cached per type, and attaching a component clears that cache. The static
 * and free helpers act on the current world, and do nothing or return null without one.
 */
#include "engine/core/game_object.h"

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(World* world, std::string name)
    : world_(world), name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    World* w = World::current();
    if (!w) return nullptr;
    return w->CreateObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    World* w = World::current();
    return w ? w->FindObject(nameOrPath, false) : nullptr;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (value == activeSelf_) return;
    // Must be read before the flag changes, since the world is told the earlier state.
    bool was = activeInHierarchy();
    activeSelf_ = value;
    world_->OnActivationChanged(this, was);
}

void GameObject::SetLayer(int layer) {
    layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Transform* c : transform_.children()) c->gameObject()->SetLayerRecursively(layer);
}

Scene* GameObject::scene() const {
    // Only the root's scene pointer counts, so reparenting needs no update below it.
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject()->scene_;
}

void GameObject::Remember(const std::type_info* kind, void* component) const {
    for (FoundComponent& f : found_)
        if (f.kind == kind) {
            // Overwriting keeps one entry per type, as when the remembered component is being
            // destroyed.
            f.component = component;
            return;
        }
    found_.push_back({kind, component});
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    // A remembered "none" could now be wrong, so the cache is emptied before the world hears of
    // the component.
    ComponentsChanged();
    world_->OnComponentAttached(raw);
}

void Destroy(Object* obj, float delay) {
    if (World* w = World::current(); w && obj) w->Destroy(obj, delay);
}

void DontDestroyOnLoad(GameObject* obj) {
    if (World* w = World::current(); w && obj) w->DontDestroyOnLoad(obj);
}

}  // namespace engine
