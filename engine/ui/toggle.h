#pragma once
// An on/off switch. In a group, turning one on turns the others off.
#include "engine/core/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    UIEvent<bool> onValueChanged;
    Weak<Graphic> graphic;  // the check mark: active while on

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value);  // fires onValueChanged when it changes
    void SetIsOnWithoutNotify(bool value);
    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& data) override;
    void Inspect(Inspector& out) const override;

protected:
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic();
    bool isOn_ = false;
    Weak<ToggleGroup> group_;
};

}  // namespace engine::ui
