#pragma once
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: a name, its build index and its root objects in creation order.
class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    const std::vector<GameObject*>& rootObjects() const { return roots_; }

private:
    friend class World;
    std::string name_;
    int buildIndex_;
    std::vector<GameObject*> roots_;
};

}  // namespace engine
