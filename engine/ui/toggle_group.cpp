/*
 * Tracks member toggles through weak references and turns them off for the group. Toggles register
 * themselves and report when they go on; the group then writes their flags directly, refreshes
 * their check marks and fires their events.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace engine::ui {

void ToggleGroup::Register(Toggle* t) {
    for (auto& w : toggles_)
        if (w.get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    // Entries whose toggle no longer exists are swept out along the way.
    std::erase_if(toggles_, [t](const Weak<Toggle>& w) { return !w || w.get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on) {
    // Walks a copy, because a listener may add or remove members and invalidate the iteration.
    for (auto& w : std::vector<Weak<Toggle>>(toggles_)) {
        Toggle* t = w.get();
        if (!t || t == on || !t->isOn()) continue;
        t->isOn_ = false;
        t->ShowGraphic();
        t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& w : toggles_)
        if (Toggle* t = w.get(); t && t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff() {
    for (auto& w : std::vector<Weak<Toggle>>(toggles_)) {
        Toggle* t = w.get();
        if (!t || !t->isOn()) continue;
        // Written directly because SetIsOn(false) would refuse the last active toggle when
        // allowSwitchOff is false.
        t->isOn_ = false;
        t->ShowGraphic();
        t->onValueChanged.Invoke(false);
    }
}

}  // namespace engine::ui
