#pragma once
// The orbit rig of the main camera: the rig stands on the followed object, its first child
// turns about the vertical (yaw), that child's first child tilts (pitch), and the camera
// hangs behind the pitch pivot at a distance the player zooms with a pinch or the wheel.
// While driving forward with the pad untouched the view swings round behind the target.
// Scenery between the pivot and the camera pulls the camera in front of it.
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace game {

class VirtualJoystick;

class CameraOrbit : public engine::Component {
public:
    // One notch of the mouse wheel reads as this much of the wheel axis.
    static constexpr float kWheelAxisPerNotch = 0.1f;
    // The camera is kept this far clear of scenery (a sphere swept from the pivot), and never
    // nearer the pivot than kNearestDistance.
    static constexpr float kClearance = 0.4f;
    static constexpr float kNearestDistance = 0.5f;

    float minDistance = 2;
    float maxDistance = 10;
    float mouseSensitivity = 150;
    float LimitRotTopZ = 30;
    float LimitRotDownZ = -30;
    float currentDistance = 0;
    float mouseX = 0, mouseY = 0;
    float touchesPrevPosDifference = 0, touchesCurPosDifference = 0;
    bool trackingCam = false;
    engine::Vector2 firstTouchPrevPos{0}, secondTouchPrevPos{0};
    std::array<engine::Transform*, 2> camPivot{nullptr, nullptr};  // children of the rig
    float camAngleX = 0;
    float camAngleZ = 0;
    engine::Transform* cam = nullptr;
    engine::Transform* myTransform = nullptr;
    engine::Weak<VirtualJoystick> RotationJoystick;
    engine::Weak<engine::GameObject> playerTarget;
    engine::Weak<engine::Component> inputGas;  // the battle HUD, whose gas button counts as throttle

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "CameraOrbit"; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Zoom();
    void Turn();
    bool GasHeld() const;
    // How far behind the pivot the camera may hang, up to `wanted`, before scenery is in the way.
    float ClearDistance(float wanted) const;
};

}  // namespace game
