/*
 * Switches a toggle on or off while keeping its group's rule. Clicks and both setters meet in Set,
 * which may refuse, then updates the flag and check mark, lets the group turn the others off, and
 * fires its own event last.
 */
#include "engine/ui/toggle.h"

#include "engine/core/game_object.h"
#include "engine/ui/toggle_group.h"

namespace engine::ui {

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}
void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::Set(bool value, bool notify) {
    if (ToggleGroup* g = group_.get()) {
        // The last one on stays on unless the group allows none.
        if (!value && isOn_ && !g->allowSwitchOff) {
            bool otherOn = false;
            for (Toggle* t : g->ActiveToggles()) otherOn = otherOn || t != this;
            if (!otherOn) return;
        }
    }
    if (value == isOn_) return;
    // State is settled before any callback runs, so listeners of the other toggles already see
    // this one on.
    isOn_ = value;
    ShowGraphic();
    if (value)
        if (ToggleGroup* g = group_.get()) g->NotifyToggleOn(this);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) g->gameObject()->SetActive(isOn_);
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.get()) old->Unregister(this);
    group_ = g;
    if (g) {
        g->Register(this);
        // A toggle that joins while on wins: the group's other active toggles go off.
        if (isOn_) g->NotifyToggleOn(this);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) g->Unregister(this);
}

void Toggle::Inspect(Inspector& out) const {
    Selectable::Inspect(out);
    out.Field("isOn", isOn_);
}

}  // namespace engine::ui
