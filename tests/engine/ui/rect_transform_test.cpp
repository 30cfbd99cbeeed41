#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/render/camera.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui::testing {
namespace {

using RectTransformTest = UiTest;

TEST_F(RectTransformTest, CanvasScaleMatchesHalfWayInLogSpace) {
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    Screen::SetSize(2340, 1080);
    // sqrt(2340/1280 * 1080/720): wider screens grow less than their width alone says.
    EXPECT_NEAR(canvas->scaleFactor(), std::sqrt(2340.0f / 1280.0f * 1080.0f / 720.0f), 1e-4f);
    canvas->matchWidthOrHeight = 1;
    EXPECT_NEAR(canvas->scaleFactor(), 1.5f, 1e-5f);
    canvas->matchWidthOrHeight = 0;
    EXPECT_NEAR(canvas->scaleFactor(), 2340.0f / 1280.0f, 1e-5f);
    canvas->scaleMode = ScaleMode::ConstantPixelSize;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    ExpectRect(ScreenRectOf(canvasObj), 0, 0, 2340, 1080);
}

struct AnchorCase {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Rect at720;  // 1280x720, scale 1
};

TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveScreenPixels) {
    const AnchorCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {540, 310, 200, 100}},
        {"top-right corner, pivot there",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {100, 50},
         {1170, 650, 100, 50}},
        {"bottom-left with offset", {0, 0}, {0, 0}, {0, 0}, {30, 40}, {60, 60}, {30, 40, 60, 60}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10, 1240, 700}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {0, 640, 1280, 80}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* obj = Panel(c.what, c.position, c.size);
        auto* rt = obj->GetComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        Screen::SetSize(1280, 720);
        ExpectRect(ScreenRectOf(obj), c.at720.x, c.at720.y, c.at720.width, c.at720.height);
        // On a wide phone screen the canvas is 2340/s by 1080/s units and every unit s pixels.
        Screen::SetSize(2340, 1080);
        float s = canvas->scaleFactor();
        float cw = 2340 / s, ch = 1080 / s;
        Vector2 aMin = c.anchorMin * Vector2(cw, ch), aMax = c.anchorMax * Vector2(cw, ch);
        Vector2 size = aMax - aMin + c.size;
        Vector2 lo = aMin + (aMax - aMin) * c.pivot + c.position - size * c.pivot;
        ExpectRect(ScreenRectOf(obj), lo.x * s, lo.y * s, size.x * s, size.y * s);
    }
}

TEST_F(RectTransformTest, ChildFollowsParentAndLocalScale) {
    Screen::SetSize(2560, 1440);  // exactly twice the reference: 2 pixels a unit
    GameObject* panel = Panel("Panel", {100, 0}, {400, 200});
    GameObject* child = Panel("Child", {0, 0}, {0, 0}, panel);
    child->GetComponent<RectTransform>()->Stretch(10, 10, 10, 10);
    // Panel: centre (640+100, 360) units, 400x200 -> pixels (1080, 520, 800, 400).
    ExpectRect(ScreenRectOf(panel), 1080, 520, 800, 400);
    ExpectRect(ScreenRectOf(child), 1100, 540, 760, 360);
    // Scale about the pivot shrinks the panel and everything in it.
    panel->transform().SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(ScreenRectOf(panel), 1280, 620, 400, 200);
    ExpectRect(ScreenRectOf(child), 1290, 630, 380, 180);
}

TEST_F(RectTransformTest, OffsetsMoveOneCornerOnly) {
    GameObject* obj = Panel("Obj", {0, 0}, {100, 100});
    auto* rt = obj->GetComponent<RectTransform>();
    rt->pivot = {0.25f, 0.75f};
    Rect before = ScreenRectOf(obj);
    rt->SetOffsetMax(rt->offsetMax() + Vector2(20, 10));
    Rect after = ScreenRectOf(obj);
    EXPECT_NEAR(after.x, before.x, 1e-4f);
    EXPECT_NEAR(after.y, before.y, 1e-4f);
    EXPECT_NEAR(after.width, 120, 1e-4f);
    EXPECT_NEAR(after.height, 110, 1e-4f);
    rt->SetOffsetMin(rt->offsetMin() - Vector2(5, 5));
    Rect grown = ScreenRectOf(obj);
    EXPECT_NEAR(grown.x + grown.width, after.x + after.width, 1e-4f);
    EXPECT_NEAR(grown.x, after.x - 5, 1e-4f);
}

TEST_F(RectTransformTest, ObjectsWithoutRectangleGiveEmptyRect) {
    EXPECT_EQ(ScreenRectOf(nullptr), Rect{});
    GameObject* plain = GameObject::Create("Plain");
    EXPECT_EQ(ScreenRectOf(plain), Rect{});
}

}  // namespace
}  // namespace engine::ui::testing

namespace engine::ui::testing {
namespace {

// A tag over something in the world: its own size about the screen point of its object, and
// nothing while that point is behind the camera; its children follow it.
TEST_F(RectTransformTest, AWorldAnchoredCanvasSitsOnItsObjectsScreenPoint) {
    GameObject* camObj = GameObject::Create("Main Camera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->isMain = true;
    GameObject* tagObj = GameObject::Create("Tag");
    auto* tag = tagObj->AddComponent<Canvas>();
    tag->renderMode = RenderMode::WorldAnchored;
    RectOf(tagObj)->sizeDelta = {100, 20};
    GameObject* fill = GameObject::Create("Fill", &tagObj->transform());
    RectOf(fill)->Stretch(2, 2, 2, 2);

    tagObj->transform().SetPosition({0, 0, 10});  // straight ahead: the screen's centre
    ExpectRect(ScreenRectOf(tagObj), 640 - 50, 360 - 10, 100, 20);
    ExpectRect(ScreenRectOf(fill), 640 - 48, 360 - 8, 96, 16);
    Screen::SetSize(2560, 1440);  // twice the reference: twice the pixels
    ExpectRect(ScreenRectOf(tagObj), 1280 - 100, 720 - 20, 200, 40);

    tagObj->transform().SetPosition({0, 0, -10});  // behind the camera
    EXPECT_EQ(ScreenRectOf(tagObj).width, 0);
    EXPECT_LT(ScreenRectOf(fill).x + ScreenRectOf(fill).width, 0) << "off the screen with it";
}

}  // namespace
}  // namespace engine::ui::testing
