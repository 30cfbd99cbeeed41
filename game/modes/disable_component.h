#pragma once
// An inert holder of object and component lists that scenes fill; it does nothing itself.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace game {

class DisableComponent : public engine::Component {
public:
    engine::Weak<engine::GameObject> netManager;
    std::vector<engine::Weak<engine::GameObject>> listObject;
    std::vector<engine::Weak<engine::GameObject>> onListObject;
    std::vector<engine::Weak<engine::Component>> listComponents;
    std::vector<engine::Weak<engine::Component>> onListComponents;
    bool Server = false;

    std::string TypeName() const override { return "DisableComponent"; }
};

}  // namespace game
