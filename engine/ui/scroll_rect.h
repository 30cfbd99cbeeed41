#pragma once
// A scroll view: dragging moves `content` inside `viewport` (kept within its edges);
// normalizedPosition is 0 at the left/bottom end and 1 at the right/top end.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class RectTransform;
class Scrollbar;

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Weak<RectTransform> content;
    Weak<RectTransform> viewport;  // the object's own rectangle when unset
    bool horizontal = true;
    bool vertical = true;
    Weak<Scrollbar> horizontalScrollbar;
    Weak<Scrollbar> verticalScrollbar;
    UIEvent<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v);
    void SetVerticalNormalizedPosition(float v);

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    bool dragging() const { return dragging_; }

protected:
    void LateUpdate() override;

private:
    RectTransform* ViewRect() const;
    void Clamp();
    void SyncScrollbars();
    bool dragging_ = false;
};

}  // namespace engine::ui
