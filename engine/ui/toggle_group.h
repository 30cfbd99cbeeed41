#pragma once
// At most one toggle of the group is on; without allowSwitchOff exactly one stays on.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine::ui {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff();
    const std::vector<Weak<Toggle>>& toggles() const { return toggles_; }

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyToggleOn(Toggle* t);
    std::vector<Weak<Toggle>> toggles_;
};

}  // namespace engine::ui
