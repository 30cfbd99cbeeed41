#pragma once
// On-screen touch pad. In move mode it is a stick: InputDirection follows the pointer inside
// the background circle (x right, z up, length at most 1). In rotation mode it turns pointer
// drags into camera turns that fade out by themselves.
#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"

namespace game {

class VirtualJoystick : public engine::Component,
                        public engine::ui::IPointerDownHandler,
                        public engine::ui::IDragHandler,
                        public engine::ui::IPointerUpHandler {
public:
    engine::Weak<engine::ui::Image> ImageRadiusMovePoint;  // background
    engine::Weak<engine::ui::Image> ImageMovePoint;        // handle
    bool Rotation = false;
    float RadiusMovePoint = 0;
    float diagonal = 0;
    engine::Vector3 InputDirection{0};
    engine::Vector2 DirectionRotation{0};
    engine::Vector2 PositionTouch{0};
    int touchNumber = 0;
    bool blockRot = false;

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "VirtualJoystick"; }

protected:
    void OnEnable() override;
    void Update() override;
};

}  // namespace game
