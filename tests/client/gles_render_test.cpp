// The phone flavour of the renderer: OpenGL ES 3.0 through SDL's offscreen driver (Mesa
// llvmpipe offers it here), against the desktop OpenGL 3.3 picture of the same world.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/app/sdl/sdl_frontend.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/gl_shader.h"
#include "engine/render/gl/gl_shaders.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_stats.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

using namespace engine;

namespace {

constexpr int kW = 320, kH = 180;
constexpr int kPixelTolerance = 40;          // summed over r, g, b out of 765
constexpr double kMatchingShare = 0.9;       // of all pixels
constexpr int kDistinctColoursAtLeast = 20;  // a real picture, not one flat colour

FrontendOptions Offscreen(GlApi api) {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    FrontendOptions o;
    o.offscreen = true;
    o.width = kW;
    o.height = kH;
    o.glApi = api;
    return o;
}

// Sun, camera, ground, a box vehicle, a glass pane, a glow of still particles, a line and a
// UI label.
void BuildStage() {
    auto* sun = GameObject::Create("Sun");
    sun->transform().SetRotation(math::Euler(50, -30, 0));
    sun->AddComponent<Light>();
    auto* camObj = GameObject::Create("Main Camera");
    camObj->transform().SetPosition({0, 3, -7});
    camObj->transform().LookAt({0, 0.7f, 0});
    camObj->AddComponent<Camera>()->isMain = true;
    auto add = [](std::shared_ptr<Mesh> mesh, Vector3 at, std::shared_ptr<Material> mat) {
        auto* go = GameObject::Create("part");
        go->transform().SetPosition(at);
        go->AddComponent<MeshFilter>(std::move(mesh));
        go->AddComponent<MeshRenderer>(std::vector<std::shared_ptr<Material>>{std::move(mat)});
    };
    add(primitives::Plane({60, 60}), {0, 0, 0},
        std::make_shared<Material>("ground", Color{0.35f, 0.42f, 0.3f, 1}));
    add(primitives::BevelledBox({2, 1, 3}, 0.08f), {0, 0.8f, 0},
        std::make_shared<Material>("paint", Color{0.9f, 0.35f, 0.1f, 1}));
    auto glass = std::make_shared<Material>("glass", Color{0.4f, 0.7f, 0.9f, 0.5f});
    glass->transparent = true;
    add(primitives::Box({1.4f, 0.6f, 1.2f}), {0, 1.6f, -0.3f}, glass);
    auto* glow = GameObject::Create("Glow");
    glow->transform().SetPosition({-1.8f, 1.2f, -1.0f});
    auto* ps = glow->AddComponent<ParticleSystem>();
    ps->settings.startSpeedMin = ps->settings.startSpeedMax = 0;
    ps->settings.startSizeMin = ps->settings.startSizeMax = 0.8f;
    ps->settings.startLifetimeMin = ps->settings.startLifetimeMax = 1000;
    ps->settings.startColor = ps->settings.endColor = Color{1, 0.8f, 0.2f, 1};
    ps->Emit(4);
    auto* beam = GameObject::Create("Beam")->AddComponent<LineRenderer>();
    beam->SetPositionCount(2);
    beam->SetPosition(0, {1.5f, 0.3f, -1.5f});
    beam->SetPosition(1, {2.5f, 2.0f, 0.5f});
    beam->startWidth = beam->endWidth = 0.25f;
    beam->startColor = beam->endColor = Color{0.2f, 0.6f, 1, 1};
    auto* canvasObj = GameObject::Create("Canvas");
    canvasObj->AddComponent<ui::Canvas>();
    auto* label = GameObject::Create("Label", &canvasObj->transform());
    ui::RectOf(label)->Stretch();
    auto* text = label->AddComponent<ui::Text>();
    text->text = "ES";
    text->fontSize = 60;
    text->alignment = ui::TextAnchor::UpperLeft;
}

// The world's picture through one GL flavour; empty when that context cannot be made.
Image Picture(World& world, GlApi api, const char* png) {
    SdlFrontend frontend;
    if (!frontend.Init(Offscreen(api))) return {};
    for (int i = 0; i < 3; ++i) {
        world.Step(1.0f / 60.0f);
        frontend.Render(world);
    }
    frontend.SaveScreenshot(std::filesystem::path(BB_BINARY_DIR) / png);
    Image img = frontend.ReadFrame();
    frontend.Shutdown();
    return img;
}

double MatchingShare(const Image& a, const Image& b) {
    size_t same = 0;
    for (size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
        int d = std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) +
                std::abs(a.rgba[i + 2] - b.rgba[i + 2]);
        same += d <= kPixelTolerance;
    }
    return static_cast<double>(same) / static_cast<double>(a.rgba.size() / 4);
}

size_t DistinctColours(const Image& img) {
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4)
        colours.insert(uint32_t(img.rgba[i]) << 16 | uint32_t(img.rgba[i + 1]) << 8 | img.rgba[i + 2]);
    return colours.size();
}

class GlesRender : public ::testing::Test {
protected:
    void SetUp() override { RenderSettings::Reset(); }
    void TearDown() override { RenderSettings::Reset(); }
};

}  // namespace

// Every program on every context this machine can make; the front end's own start (renderer,
// ImGui back end of the flavour) and the logged GL_VERSION come with it.
TEST_F(GlesRender, EveryShaderBuildsOnBothFlavours) {
    int contexts = 0;
    for (GlApi api : {GlApi::Desktop, GlApi::Es}) {
        const bool es = api == GlApi::Es;
        SCOPED_TRACE(es ? "OpenGL ES 3.0" : "OpenGL 3.3");
        LogCapture log;
        SdlFrontend frontend;
        if (!frontend.Init(Offscreen(api))) continue;
        ++contexts;
        EXPECT_EQ(log.Contains("GL: OpenGL ES 3."), es);
        EXPECT_TRUE(log.Contains("GL: ")) << "GL_VERSION is logged";
        for (const glsl::ProgramSource& p : glsl::kAllPrograms) {
            GlShader shader;
            EXPECT_TRUE(shader.Build(p.name, p.vertex, p.fragment)) << p.name;
        }
        EXPECT_FALSE(log.Contains("Shaders:")) << "no compile errors logged";
        frontend.Shutdown();
    }
    if (contexts == 0) GTEST_SKIP() << "no OpenGL context can be made on this machine";
}

// The ES picture is the desktop one within a tolerance, at high and at low quality: a black
// or garbled ES frame fails.
TEST_F(GlesRender, EsPictureMatchesTheDesktopPicture) {
    for (int quality : {RenderSettings::kHighQuality, RenderSettings::kLowQuality}) {
        SCOPED_TRACE("quality " + std::to_string(quality));
        RenderSettings::SetQuality(quality);
        World world;
        BuildStage();
        const std::string q = std::to_string(quality);
        Image desktop = Picture(world, GlApi::Desktop, ("flavour_gl33_q" + q + ".png").c_str());
        Image es = Picture(world, GlApi::Es, ("flavour_gles30_q" + q + ".png").c_str());
        if (desktop.rgba.empty() || es.rgba.empty()) GTEST_SKIP() << "both GL flavours are needed";
        ASSERT_EQ(es.width, desktop.width);
        ASSERT_EQ(es.height, desktop.height);
        ASSERT_EQ(es.rgba.size(), desktop.rgba.size());
        EXPECT_GE(DistinctColours(es), kDistinctColoursAtLeast);
        EXPECT_GT(RenderStats::lastFrame().particles, 0);
        EXPECT_GT(RenderStats::lastFrame().lines, 0);
        EXPECT_GE(MatchingShare(desktop, es), kMatchingShare);
    }
}

// Quality 0 draws the 3D picture at 1/1.5 of the screen and scales it up: the frame stays the
// screen's size and still shows the scene.
TEST_F(GlesRender, LowQualityScalesTheSceneUpToTheScreen) {
    RenderSettings::SetQuality(RenderSettings::kLowQuality);
    World world;
    BuildStage();
    Image low = Picture(world, GlApi::Automatic, "quality_low.png");
    if (low.rgba.empty()) GTEST_SKIP() << "no OpenGL context can be made on this machine";
    EXPECT_EQ(low.width, kW);
    EXPECT_EQ(low.height, kH);
    EXPECT_EQ(RenderStats::lastFrame().shadowDrawCalls, 0);
    // The same look at full size: only the scaling differs, so most pixels stay close.
    RenderSettings::renderScale = 1.0f;
    Image full = Picture(world, GlApi::Automatic, "quality_low_full_size.png");
    EXPECT_GE(MatchingShare(low, full), kMatchingShare);
}

// Labels over the world ask where a point lands on the screen: a smaller 3D picture answers in
// screen pixels all the same.
TEST_F(GlesRender, WorldToScreenAnswersInScreenPixelsAtLowQuality) {
    World world;
    BuildStage();
    SdlFrontend frontend;
    if (!frontend.Init(Offscreen(GlApi::Automatic))) GTEST_SKIP() << "no OpenGL context can be made";
    auto where = [&](float scale) {
        RenderSettings::renderScale = scale;
        world.Step(1.0f / 60.0f);
        frontend.Render(world);
        return frontend.renderer()->WorldToScreen({0, 0.8f, 0});
    };
    const Vector3 full = where(1.0f);
    const Vector3 low = where(RenderSettings::kLowQualityScale);
    EXPECT_NEAR(low.x, full.x, 2.0f);
    EXPECT_NEAR(low.y, full.y, 2.0f);
    EXPECT_GT(full.x, kW * 0.25f);
    frontend.Shutdown();
}
