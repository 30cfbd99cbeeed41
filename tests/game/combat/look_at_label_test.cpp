// The floating name and strength bar over an online vehicle.
#include "game/combat/look_at_label.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

using namespace engine;
using namespace game;

namespace {

// Checks a label in the world that fills its bar by share, fades with the camera's distance and
// turns towards the camera while staying level. The fixture places the label 20 units ahead at
// height 2 and connects the bar, border and name by hand. The tests then move the camera, let time
// run and read the opacity, colours and direction back.
class LookAtLabelTest : public ::testing::Test {
protected:
    LookAtLabelTest() {
        camera = GameObject::Create("Main Camera");
        // The label is not handed a camera, so this one is marked as the main one for it to find.
        camera->AddComponent<Camera>()->isMain = true;
        GameObject* canvas = GameObject::Create("clientCanvas");
        canvas->transform().SetPosition({0, 2, 20});
        label = canvas->AddComponent<LookAtLabel>();
        label->canvas = canvas;
        GameObject* bar = GameObject::Create("HP", &canvas->transform());
        fill = bar->AddComponent<ui::Image>();
        border = GameObject::Create("Border", &canvas->transform())->AddComponent<ui::Image>();
        // Three different channels show whether fading touches anything besides alpha.
        border->color = Color{0.2f, 0.3f, 0.4f, 1};
        name = GameObject::Create("Name", &canvas->transform())->AddComponent<ui::Text>();
        label->strengthFill = fill;
        label->strengthBorder = border;
        label->playerName = name;
    }
    World world;
    GameObject* camera = nullptr;
    LookAtLabel* label = nullptr;
    ui::Image* fill = nullptr;
    ui::Image* border = nullptr;
    ui::Text* name = nullptr;
};

TEST_F(LookAtLabelTest, StrengthBarFillsByShareAndAZeroMaximumLeavesIt) {
    // 30 / 120 = 0.25. A maximum of 0 has no share, so the bar keeps its last value, and a
    // negative strength is held at 0.
    label->SetPlayerHP(30, 120);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.25f);
    label->SetPlayerHP(50, 0);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.25f);
    label->SetPlayerHP(-5, 100);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.0f);
    label->SetNamePlayer("Вася");
    EXPECT_EQ(name->text, "Вася");
}

TEST_F(LookAtLabelTest, FadesInAtMidRangeOutWhenNearOrFarAndFacesTheCameraAboutTheVertical) {
    // About 36 units from the label, inside the range between 3 and 110 where it is visible.
    camera->transform().SetPosition({10, 30, 0});
    world.RunSeconds(0.5f);
    EXPECT_NEAR(label->opacity, 0.5f, 0.03f);  // 1 a second
    EXPECT_NEAR(border->color.a, label->opacity, 1e-6f);
    EXPECT_FLOAT_EQ(border->color.r, 0.2f);  // colours kept
    // 1.5 s at a rate of 1 would reach 1.5, so opacity has to stop at 1.
    world.RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(label->opacity, 1.0f);
    // Its forward points at the camera, level.
    const Vector3 f = label->transform()->forward();
    EXPECT_NEAR(f.y, 0, 1e-5f);
    // The height difference of 28 is left out of the expected direction: the label turns about the
    // vertical and does not tilt.
    EXPECT_GT(glm::dot(f, math::Normalized(Vector3(10, 0, -20))), 0.999f);
    label->isMirror = true;
    // One frame is enough, since turning is immediate and not eased as the fade is.
    world.RunFrames(1);
    EXPECT_GT(glm::dot(label->transform()->forward(), math::Normalized(Vector3(-10, 0, 20))), 0.999f);

    // 130 units away, so 0.25 s at a rate of 2 takes the full opacity down to one half.
    camera->transform().SetPosition({0, 2, 150});  // beyond 110
    world.RunSeconds(0.25f);
    EXPECT_NEAR(label->opacity, 0.5f, 0.04f);     // 2 a second
    // About 1.4 units away. Being too near fades it out just as being too far does, so it goes on
    // from one half to 0.
    camera->transform().SetPosition({0, 3, 21});  // nearer than 3
    world.RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(label->opacity, 0.0f);
    EXPECT_FLOAT_EQ(fill->color.a, 0.0f);
}

}  // namespace
