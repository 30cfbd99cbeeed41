// The orbit rig: distance, yaw and pitch from the pad, zoom by wheel and pinch, and the
// swing round behind a target that drives forward.
#include "game/vehicle/camera_orbit.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "game/vehicle/virtual_joystick.h"

using namespace game;

using engine::GameObject;
using engine::Input;
using engine::Vector3;

namespace {

// A fixed step of 20 ms, so that the easing and turning per frame can be worked out by hand in the
// checks.
constexpr float kDt = 0.02f;

// The rig follows the target, its child turns for yaw, the next for pitch, and the camera at the
// end moves along z for distance. Tests push input in, step the world and read the angles and
// positions back.
class OrbitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Input is shared by the whole process, so it is cleared before and after each test; an
        // axis override or a touch left over would steer the next camera.
        Input::Reset();
        target = GameObject::Create("Target");
        // Away from the origin, so a rig that failed to follow would be noticed.
        target->transform().SetPosition({1, 2, 3});
        rig = GameObject::Create("Rig");
        yaw = GameObject::Create("Yaw", &rig->transform());
        pitch = GameObject::Create("Pitch", &yaw->transform());
        cam = GameObject::Create("Main Camera", &pitch->transform());
        cam->AddComponent<engine::Camera>()->isMain = true;
        pad = GameObject::Create("Pad")->AddComponent<VirtualJoystick>();  // move mode: holds its value
        orbit = rig->AddComponent<CameraOrbit>();
        orbit->RotationJoystick = pad;
        orbit->playerTarget = target;
        // The pad and target must be set before this step. It already moves the camera once, so
        // tests begin one frame in.
        world.Step(kDt);  // Start and the first late update
    }
    void TearDown() override { Input::Reset(); }

    engine::World world;
    GameObject *target, *rig, *yaw, *pitch, *cam;
    VirtualJoystick* pad;
    CameraOrbit* orbit;
};

}  // namespace

TEST_F(OrbitTest, StartsHalfwayOutAndClosesInOnTheDistance) {
    EXPECT_FLOAT_EQ(orbit->currentDistance, 5);
    EXPECT_FLOAT_EQ(orbit->camAngleX, -35);
    EXPECT_FLOAT_EQ(orbit->camAngleZ, 20);
    EXPECT_NEAR(cam->transform().localPosition().z, -5 * 5 * kDt, 1e-5f);  // a fraction 5 dt of the way
    const float before = cam->transform().localPosition().z;
    world.Step(kDt);
    EXPECT_NEAR(cam->transform().localPosition().z, before + (-5 - before) * 5 * kDt, 1e-5f);
    EXPECT_EQ(rig->transform().position(), target->transform().position());
}

TEST_F(OrbitTest, PadTurnsYawFreelyAndPitchWithinLimits) {
    pad->InputDirection = {1, 0, 0};
    world.RunSeconds(1, kDt);
    // Full deflection turns 150 degrees a second, so one second leads from -35 to 115.
    EXPECT_NEAR(orbit->camAngleX, -35 + 150, 0.5f);
    EXPECT_NEAR(yaw->transform().localEulerAngles().y, engine::math::Repeat(orbit->camAngleX, 360), 0.01f);
    pad->InputDirection = {0, 0, -1};  // pitch grows by mouseY sign: camAngleZ -= mouseY
    world.RunSeconds(2, kDt);
    EXPECT_FLOAT_EQ(orbit->camAngleZ, 30);  // stopped at the limit, not stored beyond it
    pad->InputDirection = {0, 0, 1};
    world.Step(kDt);
    // One frame back gives 27 at once. Had the angle been stored past the limit, the camera would
    // stick until the excess was used up.
    EXPECT_NEAR(orbit->camAngleZ, 30 - 150 * kDt, 1e-3f);
    world.RunSeconds(2, kDt);
    EXPECT_FLOAT_EQ(orbit->camAngleZ, -30);
}

// From 10 to 350 the plain difference is 340, which would swing the camera almost all the way
// round. Wrapped it is -20, and the first frame takes a tenth of that, ending at 8.
TEST_F(OrbitTest, DrivingForwardSwingsRoundTheShorterWay) {
    target->transform().SetEulerAngles({0, 350, 0});
    orbit->camAngleX = 10;
    Input::SetAxisOverride("Vertical", 1);
    world.Step(kDt);
    EXPECT_TRUE(orbit->trackingCam);
    EXPECT_NEAR(orbit->camAngleX, 10 - 20 * 5 * kDt, 1e-3f);  // d = -20, through 0
    Input::SetAxisOverride("Vertical", 0);
    world.RunSeconds(3, kDt);
    // The angle itself settles near -10, so it is wrapped before being compared with 350.
    EXPECT_NEAR(engine::math::Repeat(orbit->camAngleX, 360), 350, 0.1f);  // still tracking without throttle
    pad->InputDirection = {0.1f, 0, 0};
    world.Step(kDt);
    EXPECT_FALSE(orbit->trackingCam);  // the pad takes over
}

TEST_F(OrbitTest, WheelAndPinchZoomWithinTheLimits) {
    Input::AddScroll({0, 1});  // one notch in: 0.1 of the axis, times -5
    world.Step(kDt);
    EXPECT_FLOAT_EQ(orbit->currentDistance, 4.5f);

    struct Case {
        float start;
        float moveEach;  // pixels each finger moves, towards the other (+) or away (-)
        float expected;
    };
    // A pixel of change in the finger gap is worth 0.01 of distance. Moving 200 each way inwards
    // closes it by 400, so 5 becomes 9 and 8 would become 12 but stops at 10; 3 would become -1
    // and stops at 2.
    for (const Case& c : {Case{5, 200, 9}, Case{8, 200, 10}, Case{5, -100, 3}, Case{3, -200, 2}}) {
        orbit->currentDistance = c.start;
        engine::Touch a, b;
        a.fingerId = 0;
        b.fingerId = 1;
        // The position is the one after the move, so position minus delta puts the fingers at 500
        // and 1500 before it.
        a.position = {500 + c.moveEach, 300};
        a.deltaPosition = {c.moveEach, 0};
        b.position = {1500 - c.moveEach, 300};
        b.deltaPosition = {-c.moveEach, 0};
        a.phase = b.phase = engine::TouchPhase::Moved;
        Input::SetTouches({a, b});
        world.Step(kDt);
        EXPECT_FLOAT_EQ(orbit->currentDistance, c.expected) << c.start << " " << c.moveEach;
    }
    Input::SetTouches({});
}

TEST_F(OrbitTest, WithoutATargetNothingMoves) {
    orbit->playerTarget = nullptr;
    pad->InputDirection = {1, 0, 1};
    // The camera is still only a tenth of the way out here, so any easing that ran without a
    // target would move it and show up below.
    const Vector3 camAt = cam->transform().localPosition();
    const Vector3 rigAt = rig->transform().position();
    world.RunSeconds(0.5f, kDt);
    EXPECT_FLOAT_EQ(orbit->camAngleX, -35);
    EXPECT_EQ(cam->transform().localPosition(), camAt);
    EXPECT_EQ(rig->transform().position(), rigAt);
}

// A wall behind the target: the camera hangs in front of it, not inside or beyond it, and
// goes back out once the wall is gone.
TEST_F(OrbitTest, SceneryBehindTheTargetPullsTheCameraInFrontOfIt) {
    // The camera hangs behind and above the target, looking at it; the wall stands 2.5 units
    // behind it, across the camera's way.
    orbit->camAngleX = 0;
    world.RunSeconds(2, kDt);
    const Vector3 pivot = pitch->transform().position();
    const Vector3 back = -pitch->transform().forward();
    GameObject* wall = GameObject::Create("Wall");
    wall->transform().SetPositionAndRotation(pivot + back * 3.0f, pitch->transform().rotation());
    wall->AddComponent<engine::BoxCollider>(Vector3(20, 20, 1));
    world.Step(kDt);
    const float behind = glm::dot(cam->transform().position() - pivot, back);
    EXPECT_LT(behind, 2.5f - CameraOrbit::kClearance + 0.05f) << "in front of the wall's face";
    EXPECT_GT(behind, CameraOrbit::kNearestDistance - 0.01f);
    engine::Destroy(wall);
    world.RunSeconds(2, kDt);
    EXPECT_NEAR(-cam->transform().localPosition().z, orbit->currentDistance, 0.05f);
}
