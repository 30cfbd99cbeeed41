#pragma once
// A value between minValue and maxValue, set by pressing or dragging along the slider.
#include "engine/core/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler {
public:
    UIEvent<float> onValueChanged;
    SliderDirection direction = SliderDirection::LeftToRight;
    Weak<RectTransform> fillRect;    // stretched to the value along the direction
    Weak<RectTransform> handleRect;  // anchored at the value

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool v);

    float value() const { return value_; }
    void SetValue(float v);  // clamped (and rounded for whole numbers)
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float v);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void Inspect(Inspector& out) const override;

private:
    void Set(float v, bool notify);
    void SetFromPointer(Vector2 screen);
    void UpdateVisuals();
    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
};

}  // namespace engine::ui
