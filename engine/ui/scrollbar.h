#pragma once
// A scroll position in [0, 1] with a handle covering `size` of the track.
#include "engine/core/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class RectTransform;

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public Selectable, public IDragHandler {
public:
    UIEvent<float> onValueChanged;
    ScrollbarDirection direction = ScrollbarDirection::LeftToRight;
    Weak<RectTransform> handleRect;
    int numberOfSteps = 0;  // 0 or 1: continuous

    float value() const { return value_; }
    void SetValue(float v);  // clamped to [0, 1], snapped to steps
    void SetValueWithoutNotify(float v);
    float size() const { return size_; }
    void SetSize(float v);  // clamped to [0, 1]

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void Inspect(Inspector& out) const override;

private:
    void Set(float v, bool notify);
    void SetFromPointer(Vector2 screen);
    void UpdateVisuals();
    float value_ = 0, size_ = 0.2f;
};

}  // namespace engine::ui
