#pragma once
// A named node of the scene tree: a transform, an activation flag, a physics layer and
// a list of components.
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Component;
class Scene;
class World;

class GameObject : public Object {
public:
    // New object in the active scene, under parent when given (local pose identity).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // Active object by name, or by path from a scene root ("Canvas/Panel/Button").
    static GameObject* Find(std::string_view nameOrPath);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);

    int layer() const { return layer_; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);

    Scene* scene() const;
    World* world() const { return world_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    // The first component of type T (or derived from it) not being destroyed. The answer is
    // kept until the list changes: a game asks the same object for the same kind every frame.
    template <class T>
    T* GetComponent() const {
        const std::type_info* kind = &typeid(T);
        for (const FoundComponent& f : found_)
            if (f.kind == kind) {
                T* t = static_cast<T*>(f.component);
                if (!t || !t->IsPendingDestroy()) return t;
                break;  // the one found goes: another may follow it in the list
            }
        T* found = nullptr;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !t->IsPendingDestroy()) {
                found = t;
                break;
            }
        Remember(kind, found);
        return found;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !t->IsPendingDestroy()) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }

    // Unlike the lookups above, this list can include components pending destruction.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    // Private, so code outside the friends obtains objects through Create.
    GameObject(World* world, std::string name);
    void Attach(std::unique_ptr<Component> component);
    // Appends to one shared vector in the same order as GetComponentInChildren, parents before
    // their children.
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    struct FoundComponent {
        const std::type_info* kind;
        void* component;  // a T* for kind T, or null: none
    };
    void Remember(const std::type_info* kind, void* component) const;
    void ComponentsChanged() { found_.clear(); }

    World* world_;
    std::string name_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<FoundComponent> found_;  // GetComponent's answers since the list last changed
    Scene* scene_ = nullptr;                     // for roots; children follow their root
    // This object's own flag; activeInHierarchy also needs the flag of every ancestor.
    bool activeSelf_ = true;
    bool dontDestroyOnLoad_ = false;
    int layer_ = 0;
};

// Free helpers in the usual engine style.
void Destroy(Object* obj, float delay = 0.0f);
void DontDestroyOnLoad(GameObject* obj);

}  // namespace engine
