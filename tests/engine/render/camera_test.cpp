/*
 * Checks how a camera is picked as the main one and how it converts between world, viewport,
 * screen and clip space. The fixture sets a 1280x720 screen and builds one camera in a fresh
 * world; the cases then move it, change its projection or rect, and compare results with
 * hand-computed values. The screen size is static state shared between cases, so it is put back
 * after each.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/platform/screen.h"

namespace engine {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        Screen::SetSize(1280, 720);
        // Needs `world` to exist already, which holds because members are constructed before this
        // body runs.
        cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    }
    ~CameraTest() override { Screen::SetSize(1280, 720); }
    World world;
    Camera* cam = nullptr;
};

TEST_F(CameraTest, MainIsTheFlaggedCameraElseTheFirstEnabled) {
    Camera* radar = GameObject::Create("Radar")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), cam);
    radar->isMain = true;
    EXPECT_EQ(Camera::main(), radar);
    // An inactive camera is passed over even while its flag is set, so the choice falls back to
    // `cam`.
    radar->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), cam);
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, CentreRayLooksForwardFromTheNearPlane) {
    cam->transform()->SetPosition({1, 2, 3});
    cam->transform()->SetRotation(math::Euler(0, 90, 0));  // looking along +X
    Ray ray = cam->ScreenPointToRay({640, 360, 0});
    ExpectNear(ray.direction, {1, 0, 0});
    // The origin sits 0.3 ahead of the camera at x = 1, on the near plane, not at the camera
    // itself.
    ExpectNear(ray.origin, {1.3f, 2, 3});
    // The top edge of the screen is half the vertical field of view up.
    Ray top = cam->ScreenPointToRay({640, 720, 0});
    EXPECT_NEAR(math::Angle(top.direction, ray.direction), 30.0f, 1e-3f);
    EXPECT_GT(top.direction.y, 0);
}

TEST_F(CameraTest, ScreenAndWorldRoundTrip) {
    cam->transform()->SetPosition({-4, 6, -10});
    cam->transform()->SetRotation(math::Euler(20, 35, 0));
    for (bool ortho : {false, true}) {
        cam->orthographic = ortho;
        for (Vector3 p : {Vector3(0, 0, 0), Vector3(3, 1, 5), Vector3(-2, 4, 12)}) {
            SCOPED_TRACE(ortho ? "orthographic" : "perspective");
            Vector3 s = cam->WorldToScreenPoint(p);
            // z is the distance along the view direction.
            EXPECT_NEAR(s.z, glm::dot(p - cam->transform()->position(), cam->transform()->forward()), 1e-3f);
            ExpectNear(cam->ScreenToWorldPoint(s), p);
            // The ray starts on the near plane, so the direction from its origin to p must equal
            // the ray's own in both projections.
            Ray r = cam->ScreenPointToRay(s);
            Vector3 toP = math::Normalized(p - r.origin);
            ExpectNear(toP, r.direction);
        }
    }
}

TEST_F(CameraTest, ViewportRectMapsIntoItsPartOfTheScreen) {
    cam->rect = {0.75f, 0.5f, 0.25f, 0.5f};  // top-right quarter
    EXPECT_EQ(cam->pixelWidth(), 320);
    EXPECT_EQ(cam->pixelHeight(), 360);
    EXPECT_FLOAT_EQ(cam->aspect(), 320.0f / 360.0f);
    Vector3 centre = cam->WorldToScreenPoint({0, 0, 10});
    // The rect starts at pixel (960, 360) and is 320x360, so its centre is (960 + 160, 360 + 180)
    // = (1120, 540).
    ExpectNear(centre, {1120, 540, 10});
    Vector3 vp = cam->WorldToViewportPoint({0, 0, 10});
    ExpectNear(vp, {0.5f, 0.5f, 10});
    // A rect half off screen is cut to it.
    cam->rect = {0.9f, 0, 0.5f, 1};
    // 0.9 + 0.5 passes the right edge, so only 0.1 of the 1280 pixels is left.
    EXPECT_EQ(cam->pixelWidth(), 128);
}

TEST_F(CameraTest, MatricesGiveGlClipSpace) {
    cam->transform()->SetPosition({0, 0, -5});
    Matrix4 vp = cam->projectionMatrix() * cam->viewMatrix();
    auto ndc = [&](Vector3 p) {
        // The divide by w turns clip space into the -1 to 1 range, where the near plane lands on
        // -1 and the far plane on 1.
        Vector4 c = vp * Vector4(p, 1);
        return Vector3(c) / c.w;
    };
    EXPECT_NEAR(ndc({0, 0, -5 + cam->nearClipPlane}).z, -1, 1e-4f);
    EXPECT_NEAR(ndc({0, 0, -5 + cam->farClipPlane}).z, 1, 1e-3f);
    // A point to the right (+X) and up stays right and up on screen.
    Vector3 p = ndc({1, 1, 5});
    EXPECT_GT(p.x, 0);
    EXPECT_GT(p.y, 0);
    // And matches the screen mapping.
    Vector3 s = cam->WorldToScreenPoint({1, 1, 5});
    EXPECT_NEAR((p.x + 1) * 0.5f * 1280, s.x, 1e-2f);
    EXPECT_NEAR((p.y + 1) * 0.5f * 720, s.y, 1e-2f);
}

}  // namespace
}  // namespace engine
