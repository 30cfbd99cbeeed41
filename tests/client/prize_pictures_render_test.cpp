// The garage paints its prize pictures afresh on every visit. Drawn after two returns, each
// picture is still its own: a texture made where a freed one lay is never taken for it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/sdl/sdl_frontend.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprites.h"
#include "game/progression/prize_sprites.h"

using namespace engine;

namespace {

constexpr int kW = 320, kH = 120;
// These strings serve both as the object names and as the sprite names that the images look up.
const char* const kPrizes[] = {game::PrizeSprites::kMoney, game::PrizeSprites::kSpace,
                               game::PrizeSprites::kLootBox, game::PrizeSprites::kEmptyGarage};

class PrizePicturesRender : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        RenderSettings::Reset();
        RenderSettings::sky = false;
        FrontendOptions o;
        o.offscreen = true;
        o.width = kW;
        o.height = kH;
        if (!frontend.Init(o)) GTEST_SKIP() << "no OpenGL context can be made on this machine";
    }
    // The sprite register is static and would outlast this fixture, so it is emptied for whatever
    // test runs next.
    void TearDown() override {
        frontend.Shutdown();
        ui::Sprites::Clear();
    }

    // One visit: the pictures painted again, then shown side by side; the middle pixel of each.
    std::vector<Color> Visit() {
        // The world ends with the visit, while the front end lives through all visits of a test.
        // That is what lets a texture from an earlier visit be confused with a new one if the
        // renderer remembers it wrongly.
        World world;
        // Paints the pictures anew, before the images below ask for them by name.
        game::PrizeSprites::Register();
        auto* camObj = GameObject::Create("Main Camera");
        auto* cam = camObj->AddComponent<Camera>();
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = Color::Black();
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<ui::Canvas>();
        const float step = static_cast<float>(kW) / 4;
        for (int i = 0; i < 4; ++i) {
            auto* obj = GameObject::Create(kPrizes[i], &canvas->transform());
            // The anchors are the centres of four equal columns: 0.125, 0.375, 0.625 and 0.875 of
            // the width, at half the height.
            ui::RectOf(obj)->Place({(static_cast<float>(i) + 0.5f) / 4, 0.5f}, {0, 0}, {280, 280});
            obj->AddComponent<ui::Image>()->sprite = kPrizes[i];
        }
        world.Step(1.0f / 60.0f);
        frontend.Render(world);
        const Image frame = frontend.ReadFrame();
        std::vector<Color> middles;
        for (int i = 0; i < 4; ++i) {
            // With a step of 80 pixels the samples fall at x 40, 120, 200 and 280 on row 60, the
            // same centres as the anchors above.
            const int x = static_cast<int>(step * (static_cast<float>(i) + 0.5f)), y = kH / 2;
            const size_t at = (static_cast<size_t>(y) * frame.width + x) * 4;
            middles.push_back(
                {frame.rgba[at] / 255.0f, frame.rgba[at + 1] / 255.0f, frame.rgba[at + 2] / 255.0f, 1});
        }
        return middles;
    }

    SdlFrontend frontend;
};

}  // namespace

TEST_F(PrizePicturesRender, EveryPictureIsItsOwnAfterTwoReturns) {
    // The first visit is the reference for the later ones. Its six pairs are checked against each
    // other first, because the comparison after a return proves nothing if two pictures look the
    // same.
    const std::vector<Color> first = Visit();
    // The four pictures differ where they are sampled, so a swap shows.
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            EXPECT_GT(std::abs(first[a].r - first[b].r) + std::abs(first[a].g - first[b].g) +
                          std::abs(first[a].b - first[b].b),
                      0.1f)
                << kPrizes[a] << " and " << kPrizes[b] << " look alike";
    // The front end is not restarted between rounds, so whatever it keeps from one visit is still
    // there in the next.
    for (int visit = 1; visit <= 2; ++visit) {
        const std::vector<Color> again = Visit();
        // Compares the sum of the three channels, with a little room for rounding.
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(again[i].r + again[i].g + again[i].b, first[i].r + first[i].g + first[i].b, 0.05f)
                << kPrizes[i] << " changed on return " << visit;
    }
}
