// Hold buttons and the touch pad, driven the way a finger drives them.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_driver.h"
#include "engine/ui/rect_transform.h"
#include "game/vehicle/button_input.h"
#include "game/vehicle/virtual_joystick.h"

using namespace engine;

using namespace game;

namespace {

// Shared scene for the control tests: clean input, a 1280 by 720 screen and one canvas. Input is
// static state that outlives a test, so it is reset on both entry and exit; otherwise touches set
// by one test would reach the next.
class ControlsTest : public ::testing::Test {
protected:
    ControlsTest() {
        Input::Reset();
        Screen::SetSize(1280, 720);
        canvasObj = GameObject::Create("Canvas");
        canvasObj->AddComponent<ui::Canvas>();
    }
    ~ControlsTest() override { Input::Reset(); }

    // A rectangle with its pivot at the lower-left corner, at screen pixels (x, y).
    GameObject* Box(const char* name, Vector2 lowerLeft, Vector2 size, GameObject* parent = nullptr) {
        // Without a parent the box hangs on the canvas, so its corner is in screen pixels. With a
        // parent the corner counts from the parent's: an icon at (10, 10) in a button at (100,
        // 100) starts at pixel (110, 110).
        GameObject* obj = GameObject::Create(name, &(parent ? parent : canvasObj)->transform());
        ui::RectOf(obj)->Place({0, 0}, lowerLeft, size, {0, 0});
        obj->AddComponent<ui::Image>();
        return obj;
    }

    // Declared as a member so that it exists before the constructor body creates the canvas in it.
    World world;
    GameObject* canvasObj = nullptr;
};

TEST_F(ControlsTest, HoldButtonIsOneOnlyWhileHeldAndShrinksItsIcon) {
    GameObject* obj = Box("ButtonGas", {100, 100}, {120, 120});
    GameObject* icon = Box("Icon", {10, 10}, {100, 100}, obj);
    // The icon covers pixels 110 to 210 on both axes, so it lies over the press point (160, 160).
    // Taken out of hit testing, it leaves the press to the button's own image.
    icon->GetComponent<ui::Image>()->raycastTarget = false;
    auto* gas = obj->AddComponent<ButtonInput>();
    gas->iconButton = icon;
    world.Step(1 / 60.0f);

    ui::PointerDriver finger(world);
    finger.Press({160, 160});
    EXPECT_EQ(gas->InputButton, 1.0f);
    EXPECT_FLOAT_EQ(icon->transform().localScale().x, 0.8f);
    finger.Frame();
    EXPECT_EQ(gas->InputButton, 1.0f) << "holding keeps it down";
    finger.Release();
    EXPECT_EQ(gas->InputButton, 0.0f);
    EXPECT_FLOAT_EQ(icon->transform().localScale().x, 1.0f);

    // Without an icon the button still works.
    gas->iconButton = nullptr;
    finger.Press({160, 160});
    EXPECT_EQ(gas->InputButton, 1.0f);
    finger.Release();
    EXPECT_EQ(gas->InputButton, 0.0f);
}

TEST_F(ControlsTest, HoldButtonRemovedWhileItsTriggerStaysIsHarmless) {
    GameObject* obj = Box("ButtonBreak", {100, 100}, {120, 120});
    auto* hold = obj->AddComponent<ButtonInput>();
    world.Step(1 / 60.0f);
    // Only the component goes. The object and its image stay, so the press at (160, 160) still
    // hits the 100 to 220 square.
    engine::Destroy(hold);
    world.Step(1 / 60.0f);
    ui::PointerDriver finger(world);
    finger.Press({160, 160});
    finger.Release();
    // There is no value to compare; getting here without a crash is the result.
    SUCCEED();
}

struct StickCase {
    const char* what;
    Vector2 pointer;  // screen pixels
    Vector3 direction;
};

TEST_F(ControlsTest, MoveStickFollowsThePointerInsideItsCircle) {
    GameObject* bg = Box("Joystick", {100, 100}, {200, 200});
    GameObject* handle = Box("Handle", {100, 100}, {60, 60}, bg);
    auto* stick = bg->AddComponent<VirtualJoystick>();
    stick->ImageRadiusMovePoint = bg->GetComponent<ui::Image>();
    stick->ImageMovePoint = handle->GetComponent<ui::Image>();
    world.Step(1 / 60.0f);

    const float s = 1 / std::sqrt(2.0f);
    // Directions are the offset from the centre (200, 200) divided by the half width of 100, with
    // screen y going into z. (250, 200) gives 50 / 100 = 0.5. (600, 600) gives (4, 4), which is
    // longer than 1 and is scaled back to (0.707, 0.707).
    const StickCase cases[] = {
        {"centre", {200, 200}, {0, 0, 0}},
        {"half right", {250, 200}, {0.5f, 0, 0}},
        {"top edge", {200, 300}, {0, 0, 1}},
        {"far outside is cut to length 1", {600, 600}, {s, 0, s}},
        {"lower-left corner", {100, 100}, {-s, 0, -s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui::PointerEventData data;
        data.position = c.pointer;
        stick->OnPointerDown(data);
        // This is the full width of the circle's box, not half of it.
        EXPECT_FLOAT_EQ(stick->RadiusMovePoint, 200);
        EXPECT_NEAR(stick->InputDirection.x, c.direction.x, 1e-5f);
        EXPECT_EQ(stick->InputDirection.y, 0);
        EXPECT_NEAR(stick->InputDirection.z, c.direction.z, 1e-5f);
        Vector2 hp = handle->GetComponent<ui::RectTransform>()->anchoredPosition;
        // Full deflection moves the handle 80 units, so the half right case puts it at 40.
        EXPECT_NEAR(hp.x, 80 * c.direction.x, 1e-3f);
        EXPECT_NEAR(hp.y, 80 * c.direction.z, 1e-3f);
        stick->OnPointerUp(data);
        EXPECT_EQ(stick->InputDirection, Vector3(0));
        EXPECT_EQ(handle->GetComponent<ui::RectTransform>()->anchoredPosition, Vector2(0));
    }
}

TEST_F(ControlsTest, MoveStickThroughTheEventSystem) {
    GameObject* bg = Box("Joystick", {100, 100}, {200, 200});
    auto* stick = bg->AddComponent<VirtualJoystick>();
    // No handle image is assigned here; the direction has to work without one.
    stick->ImageRadiusMovePoint = bg->GetComponent<ui::Image>();
    world.Step(1 / 60.0f);
    ui::PointerDriver finger(world);
    finger.Press({200, 200});
    finger.DragTo({300, 200}, 4);
    EXPECT_NEAR(stick->InputDirection.x, 1, 1e-4f);
    finger.Release();
    EXPECT_EQ(stick->InputDirection, Vector3(0));
}

TEST_F(ControlsTest, RotationPadTurnsDragsIntoFadingTurns) {
    GameObject* pad = Box("RotationPad", {600, 100}, {600, 500});
    auto* rot = pad->AddComponent<VirtualJoystick>();
    // Rotation mode reads how far the finger moved, not where it is inside a circle, so no images
    // are needed.
    rot->Rotation = true;
    world.Step(1 / 60.0f);

    ui::PointerEventData data;
    data.position = {700, 200};
    rot->OnPointerDown(data);
    EXPECT_EQ(rot->DirectionRotation, Vector2(700, 200));
    data.position = {740, 260};
    // Each axis has its own divisor, and unlike the move stick the result is not cut to length 1.
    rot->OnDrag(data);
    EXPECT_NEAR(rot->InputDirection.x, 2.0f, 1e-5f);  // 40 px / 20
    EXPECT_NEAR(rot->InputDirection.z, 2.0f, 1e-5f);  // 60 px / 30
    EXPECT_EQ(rot->PositionTouch, Vector2(740, 260));

    // One unit per second back toward rest, with the finger still down.
    world.RunSeconds(0.5f);
    EXPECT_NEAR(rot->InputDirection.x, 1.5f, 0.02f);
    EXPECT_NEAR(rot->InputDirection.z, 1.5f, 0.02f);
    // Only 1.5 units are left, so two seconds is more than enough; the value must stop at exactly
    // zero and not swing past it.
    world.RunSeconds(2.0f);
    EXPECT_EQ(rot->InputDirection, Vector3(0));

    rot->OnPointerUp(data);
    EXPECT_EQ(rot->InputDirection, Vector3(0));
}

TEST_F(ControlsTest, SecondFingerBlocksRotationUntilTheLastOneLifts) {
    GameObject* pad = Box("RotationPad", {600, 100}, {600, 500});
    auto* rot = pad->AddComponent<VirtualJoystick>();
    rot->Rotation = true;
    world.Step(1 / 60.0f);

    // The touches are set before the press because a single OnPointerDown has to find both. The
    // first one, at (50, 50), lies outside the pad and still counts.
    Input::SetTouches({Touch{0, {50, 50}}, Touch{1, {700, 200}}});
    ui::PointerEventData data;
    data.position = {700, 200};
    rot->OnPointerDown(data);
    EXPECT_EQ(rot->touchNumber, 2);
    EXPECT_TRUE(rot->blockRot);
    data.position = {800, 300};
    rot->OnDrag(data);
    EXPECT_EQ(rot->InputDirection, Vector3(0)) << "a pinch does not turn the camera";

    rot->OnPointerUp(data);  // 2 -> 1: still blocked
    EXPECT_TRUE(rot->blockRot);
    rot->OnPointerUp(data);  // 1 -> 0: free again
    EXPECT_FALSE(rot->blockRot);

    // Re-enabling starts from a clean count.
    rot->touchNumber = 3;
    rot->blockRot = true;
    pad->SetActive(false);
    pad->SetActive(true);
    EXPECT_EQ(rot->touchNumber, 0);
    EXPECT_FALSE(rot->blockRot);
}

}  // namespace
