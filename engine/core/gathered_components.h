#pragma once
// Every component of one kind on the active objects under a world's roots, in the order
// GetComponentsInChildren gives them, gathered again only when the scene tree has changed.
// A renderer asks for the same kinds every frame; walking hundreds of blocks for them each
// frame cost more than drawing them.
#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

template <class T>
class GatheredComponents {
public:
    const std::vector<T*>& Of(const World& world) {
        if (world.hierarchyVersion() != version_) {
            list_.clear();
            for (GameObject* root : world.AllRoots()) Walk(*root);
            version_ = world.hierarchyVersion();
        }
        return list_;
    }

private:
    void Walk(const GameObject& obj) {
        if (!obj.activeSelf()) return;  // an inactive object hides its whole subtree
        for (const auto& c : obj.components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && !t->IsPendingDestroy()) list_.push_back(t);
        for (const Transform* child : obj.transform().children()) Walk(*child->gameObject());
    }

    uint64_t version_ = 0;  // no world has version 0
    std::vector<T*> list_;
};

}  // namespace engine
