// Offscreen GL renders on a machine without a display (SDL offscreen driver, llvmpipe).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/app/sdl/sdl_frontend.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/combine_meshes.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_stats.h"
#include "engine/render/render_texture.h"
#include "engine/render/static_batch.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

using namespace engine;

namespace {

constexpr int kW = 320, kH = 180;

class OffscreenRender : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a value already set in the environment. The variable has to be
        // in place before Init makes the context, because Mesa reads it then.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        // The render settings are static and the tests below switch them about, so each test
        // starts from the defaults whatever ran before it.
        RenderSettings::Reset();
        FrontendOptions o;
        o.offscreen = true;
        o.width = kW;
        o.height = kH;
        // A skip in SetUp leaves out the test body, but gtest still calls TearDown, so Shutdown
        // also runs after an Init that failed.
        if (!frontend.Init(o)) GTEST_SKIP() << "no OpenGL context can be made on this machine";
    }
    void TearDown() override { frontend.Shutdown(); }

    // Advances the world by one sixtieth of a second, draws it and reads the pixels back.
    // RenderStats::lastFrame() then describes this draw, so the tests read their counts before
    // asking for another frame.
    Image Frame(World& world) {
        world.Step(1.0f / 60.0f);
        frontend.Render(world);
        return frontend.ReadFrame();
    }

    SdlFrontend frontend;
};

// Hangs a child with one mesh and one material under the parent; position and rotation are local
// to that parent. Mesh and material come in as shared pointers, so a caller can hand the same ones
// to many parts, which the instancing test depends on.
void AddPart(GameObject* parent, std::shared_ptr<Mesh> mesh, Vector3 pos, Quaternion rot,
             std::shared_ptr<Material> mat) {
    auto* go = GameObject::Create("part", &parent->transform());
    go->transform().SetLocalPosition(pos);
    go->transform().SetLocalRotation(rot);
    go->AddComponent<MeshFilter>(std::move(mesh));
    go->AddComponent<MeshRenderer>(std::vector<std::shared_ptr<Material>>{std::move(mat)});
}

// A small vehicle at the origin: hull, cabin and four wheels.
GameObject* BuildVehicle() {
    auto* root = GameObject::Create("Vehicle");
    auto paint = std::make_shared<Material>("paint", Color{0.9f, 0.35f, 0.1f, 1});
    auto rubber = std::make_shared<Material>("rubber", Color{0.08f, 0.08f, 0.08f, 1});
    auto glass = std::make_shared<Material>("glass", Color{0.4f, 0.7f, 0.9f, 0.5f});
    // The merge test relies on this flag: the glass must stay a draw call of its own while paint
    // and rubber join into another.
    glass->transparent = true;
    AddPart(root, primitives::BevelledBox({2, 0.6f, 3}, 0.08f), {0, 0.6f, 0}, math::Identity(), paint);
    AddPart(root, primitives::Box({1.4f, 0.6f, 1.2f}), {0, 1.2f, -0.3f}, math::Identity(), glass);
    // The two loops cross to give wheels at x -1.1 and 1.1 with z -1 and 1. The quarter turn about
    // z lays the cylinder's own y axis along x, across the vehicle.
    for (float x : {-1.1f, 1.1f})
        for (float z : {-1.0f, 1.0f})
            AddPart(root, primitives::Cylinder(0.4f, 0.3f, 16), {x, 0.4f, z}, math::Euler(0, 0, 90), rubber);
    return root;
}

// Sets up the sun, the main camera and, if wanted, the ground. Tests that count draw calls or
// renderers pass false, since the ground would add one of its own to their exact numbers.
void BuildStage(bool withGround = true) {
    auto* sun = GameObject::Create("Sun");
    sun->transform().SetRotation(math::Euler(50, -30, 0));
    sun->AddComponent<Light>();
    auto* camObj = GameObject::Create("Main Camera");
    camObj->transform().SetPosition({0, 3, -7});
    // The camera must be placed before it is turned, as LookAt works from where it stands. Aiming
    // at a point just above the origin puts the vehicle in the middle of the picture.
    camObj->transform().LookAt({0, 0.7f, 0});
    camObj->AddComponent<Camera>()->isMain = true;
    if (withGround) {
        auto* ground = GameObject::Create("Ground");
        ground->AddComponent<MeshFilter>(primitives::Plane({60, 60}));
        ground->AddComponent<MeshRenderer>(std::vector<std::shared_ptr<Material>>{
            std::make_shared<Material>("ground", Color{0.35f, 0.42f, 0.3f, 1})});
    }
}

// Sums the absolute differences of red, green and blue and leaves alpha out, so the result runs
// from 0 to 765. The index is that of the pixel's red byte, not of the pixel: (200, 100, 50)
// against (190, 100, 60) gives 20.
int Diff(const Image& a, const Image& b, size_t i) {
    return std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) +
           std::abs(a.rgba[i + 2] - b.rgba[i + 2]);
}

}  // namespace

TEST_F(OffscreenRender, VehicleIsDrawnAroundTheScreenCentre) {
    // Every switch once: shadows and post-processing on, then both off.
    for (bool fancy : {true, false}) {
        SCOPED_TRACE(fancy ? "shadows and post on" : "shadows and post off");
        RenderSettings::postProcessing = fancy;
        RenderSettings::shadows = fancy;
        // The same stage is drawn without and with the vehicle. Each picture has a World in its
        // own scope, so the first is gone before the second is built and the vehicle is the one
        // thing that differs.
        Image empty, full;
        {
            World world;
            BuildStage();
            empty = Frame(world);
        }
        {
            World world;
            BuildStage();
            BuildVehicle();
            full = Frame(world);
            frontend.SaveScreenshot(std::filesystem::path(BB_BINARY_DIR) /
                                    (fancy ? "vehicle_post.png" : "vehicle_plain.png"));
            // Hull, cabin and four wheels make six renderers, and the ground is the seventh.
            EXPECT_GT(RenderStats::lastFrame().meshRenderers, 6);
        }
        ASSERT_EQ(full.width, kW);
        ASSERT_EQ(full.rgba.size(), static_cast<size_t>(kW * kH * 4));
        // Not blank: the picture has several distinct colours.
        int lo = 255, hi = 0;
        // Green stands in for brightness here; the step of 4 goes from one pixel's bytes to the
        // next.
        for (size_t i = 0; i < full.rgba.size(); i += 4) {
            lo = std::min<int>(lo, full.rgba[i + 1]);
            hi = std::max<int>(hi, full.rgba[i + 1]);
        }
        EXPECT_GT(hi - lo, 60);
        // Pixels the vehicle changed: enough of them, centred on the screen.
        long n = 0;
        // Sums of the changed pixels' coordinates; divided by their number they give the centre of
        // the changed area.
        double sx = 0, sy = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (Diff(full, empty, (static_cast<size_t>(y) * kW + x) * 4) > 40) {
                    ++n;
                    sx += x;
                    sy += y;
                }
        // At 320 by 180 this asks for more than 1440 changed pixels. It is an ASSERT because the
        // averages below divide by n, which must not be zero.
        ASSERT_GT(n, kW * kH / 40) << "the vehicle barely shows";
        EXPECT_LT(n, kW * kH / 2);
        // The mean column must lie within 32 pixels of 160, and on the next line the mean row
        // within 27 of 90.
        EXPECT_NEAR(sx / n, kW / 2.0, kW * 0.1);
        EXPECT_NEAR(sy / n, kH / 2.0, kH * 0.15);
    }
}

TEST_F(OffscreenRender, MergedVehicleDrawsItsPlainMaterialsInOneCallAndLooksTheSame) {
    RenderSettings::postProcessing = false;
    RenderSettings::shadows = false;
    RenderSettings::sky = false;
    World world;
    BuildStage(false);
    GameObject* parts = BuildVehicle();
    // Taken while the parts are still active, as the reference for the merged picture.
    const Image apart = Frame(world);
    std::vector<CombineInstance> inst;
    // Each instance carries its part's world matrix, so the merged vertices already hold world
    // positions. The object that shows them is therefore left at its default transform; moving it
    // would shift the whole vehicle.
    for (auto* r : parts->GetComponentsInChildren<MeshRenderer>())
        inst.push_back(
            {r->GetComponent<MeshFilter>()->mesh, r->transform()->localToWorldMatrix(), r->materials});
    CombinedMesh merged = CombineMeshes(inst);
    // Left active, the parts would be drawn together with the merged copy, spoiling both the
    // counts and the comparison.
    parts->SetActive(false);
    auto* one = GameObject::Create("Merged");
    one->AddComponent<MeshFilter>(merged.mesh);
    one->AddComponent<MeshRenderer>(merged.materials);
    const Image together = Frame(world);
    // Six parts share paint, rubber and glass, so the merged list holds each material once.
    EXPECT_EQ(merged.materials.size(), 3u);
    // Paint and rubber written into the vertices and drawn at once; the see-through glass apart.
    EXPECT_EQ(RenderStats::lastFrame().drawCalls, 2);
    EXPECT_EQ(RenderStats::lastFrame().meshRenderers, 1);
    long changed = 0;
    // A pixel counts as changed when its channels differ by more than 24 in sum. Fewer than 288 of
    // the 57600 pixels may do so, which leaves room for small differences along edges.
    for (size_t i = 0; i < apart.rgba.size(); i += 4) changed += Diff(apart, together, i) > 24 ? 1 : 0;
    EXPECT_LT(changed, kW * kH / 200) << "the merged vehicle looks as its parts did";
}

TEST_F(OffscreenRender, CopiesOfOneMeshDrawInOneInstancedCallShadowsIncluded) {
    RenderSettings::postProcessing = false;
    RenderSettings::shadows = true;
    RenderSettings::sky = false;
    World world;
    BuildStage(false);
    // All the crates share this one mesh and take one of two materials, so they fall into two
    // groups of twelve.
    auto box = primitives::Box({0.5f, 0.5f, 0.5f});
    auto red = std::make_shared<Material>("red", Color{0.9f, 0.1f, 0.1f, 1});
    auto blue = std::make_shared<Material>("blue", Color{0.1f, 0.2f, 0.9f, 1});
    // Six columns by four rows; i / 6 is a whole-number division made before the cast. Crate 13
    // stands at x -1.5, z 2, turned by 195 degrees, and is red because 13 is odd. The differing
    // turns show that instances keep their own transforms.
    for (int i = 0; i < 24; ++i)
        AddPart(GameObject::Create("Crate"), box,
                {static_cast<float>(i % 6) - 2.5f, 0.5f, static_cast<float>(i / 6)},
                math::Euler(0, static_cast<float>(i) * 15, 0), i % 2 ? red : blue);
    const Image picture = Frame(world);
    // One copy of the box per look, each drawn once for all of its crates.
    EXPECT_EQ(RenderStats::lastFrame().drawCalls, 2);
    // The shadow pass must group the crates just as the colour pass does: two calls, not 24.
    EXPECT_EQ(RenderStats::lastFrame().shadowDrawCalls, 2);
    // Renderers are counted one by one even when a single call draws twelve of them.
    EXPECT_EQ(RenderStats::lastFrame().meshRenderers, 24);
    long reds = 0, blues = 0;
    for (size_t i = 0; i < picture.rgba.size(); i += 4) {
        // A pixel is red or blue only if that channel leads the other by more than 60, so greys
        // count for neither. Finding both colours shows that neither group vanished or took the
        // other's material.
        const int r = picture.rgba[i], b = picture.rgba[i + 2];
        reds += r > b + 60 ? 1 : 0;
        blues += b > r + 60 ? 1 : 0;
    }
    EXPECT_GT(reds, 200);
    EXPECT_GT(blues, 200);
}

// Scenery in tints of one picture is one call, with the tint and shine in the vertices, and
// looks as tints of two pictures of the same pixels drawn apart.
TEST_F(OffscreenRender, TintsOfOnePictureDrawInOneCallAndLookAsDrawnApart) {
    RenderSettings::postProcessing = false;
    RenderSettings::shadows = false;
    RenderSettings::sky = false;
    // Each call makes a new texture with the same pixels, so two results look alike but are
    // different objects. The pattern is diagonal: pixel (2, 2) has sum 4 and is yellow, (1, 2) has
    // sum 3 and is white.
    auto stripes = [] {
        auto t = std::make_shared<Texture2D>(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                t->SetPixel(x, y, (x + y) % 4 < 2 ? Color{1, 0.8f, 0.1f, 1} : Color::White());
        return t;
    };
    // Draws two boxes whose materials differ in tint, shine and glow, and returns the picture with
    // its draw calls. Whether the two arguments are one texture or two is all that changes between
    // runs.
    auto frameWith = [&](std::shared_ptr<Texture2D> first, std::shared_ptr<Texture2D> second) {
        World world;
        BuildStage(false);
        auto warm = std::make_shared<Material>("warm", Color{1, 0.6f, 0.5f, 1});
        warm->mainTexture = std::move(first);
        warm->smoothness = 0.8f;
        auto cold = std::make_shared<Material>("cold", Color{0.4f, 0.6f, 1, 1});
        cold->mainTexture = std::move(second);
        cold->emission = Color{0.1f, 0.1f, 0, 1};
        AddPart(GameObject::Create("A"), primitives::Box({1.5f, 1.5f, 1.5f}), {-1.2f, 0.8f, 0},
                math::Euler(0, 30, 0), warm);
        AddPart(GameObject::Create("B"), primitives::Box({1.5f, 1.5f, 1.5f}), {1.2f, 0.8f, 0},
                math::Euler(0, -20, 0), cold);
        // Must come before the frame is drawn, as the single call expected below is for static
        // scenery. The parents are marked, while the renderers sit on their "part" children.
        MarkStatic(*GameObject::Find("A"));
        MarkStatic(*GameObject::Find("B"));
        Image image = Frame(world);
        return std::pair{image, RenderStats::lastFrame().drawCalls};
    };
    const auto picture = stripes();
    const auto [shared, sharedCalls] = frameWith(picture, picture);
    // Two separate calls to stripes() give two textures with equal pixels, which keeps the boxes
    // in separate draws.
    const auto [apart, apartCalls] = frameWith(stripes(), stripes());
    EXPECT_EQ(sharedCalls, 1);
    EXPECT_EQ(apartCalls, 2);
    long changed = 0, lit = 0;
    for (size_t i = 0; i < shared.rgba.size(); i += 4) {
        changed += Diff(shared, apart, i) > 6 ? 1 : 0;
        // Guards the comparison: two black frames would also show no change, so more than 2880
        // pixels must be visibly lit.
        lit += shared.rgba[i] + shared.rgba[i + 1] + shared.rgba[i + 2] > 60 ? 1 : 0;
    }
    EXPECT_GT(lit, kW * kH / 20) << "both boxes are on screen";
    // No pixel may exceed the tolerance of 6, summed over its three channels.
    EXPECT_EQ(changed, 0);
}

TEST_F(OffscreenRender, CameraIntoTextureReadsBackTheScene) {
    World world;
    BuildStage();
    BuildVehicle();
    auto* thumbObj = GameObject::Create("Thumb");
    thumbObj->transform().SetPosition({0, 2, -5});
    thumbObj->transform().LookAt({0, 0.7f, 0});
    auto* thumb = thumbObj->AddComponent<Camera>();
    auto rt = RenderTexture::GetTemporary(64, 48, 16);
    // This camera draws into the texture while the stage's main camera draws the window, so one
    // call to Frame serves both and its returned image is not needed.
    thumb->SetTargetTexture(rt, 64, 48);
    thumb->clearFlags = CameraClearFlags::SolidColor;
    thumb->backgroundColor = {0, 0, 1, 1};
    Frame(world);
    // Stops the test here if the camera never drew, since there would be nothing to read back.
    ASSERT_TRUE(rt->hasContents());
    auto tex = rt->ReadPixels();
    EXPECT_EQ(tex->width(), 64);
    // Row 47 is the last of 48 and is expected at the top, so rows in the texture count upwards
    // from the bottom.
    Color corner = tex->GetPixel(0, 47);
    EXPECT_GT(corner.b, 0.5f) << "background colour at the top-left";
    Color centre = tex->GetPixel(32, 24);
    // The background is pure blue, so only strong blue with little red counts as a miss. The cabin
    // glass is bluish too, but its tint has a fair share of red.
    EXPECT_FALSE(centre.b > 0.5f && centre.r < 0.3f) << "the vehicle covers the middle";
}

TEST_F(OffscreenRender, ChineseAndCyrillicLabelsProduceGlyphs) {
    RenderSettings::sky = false;
    int shot = 0;
    // Draws a string in a world of its own and returns one flag per pixel, set where the red
    // channel is above 128. The background is black, so the flags trace the letters.
    auto inkOf = [&](const std::string& s) {
        World world;
        auto* camObj = GameObject::Create("Main Camera");
        auto* cam = camObj->AddComponent<Camera>();
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = Color::Black();
        auto* canvasObj = GameObject::Create("Canvas");
        canvasObj->AddComponent<ui::Canvas>();
        auto* label = GameObject::Create("Label", &canvasObj->transform());
        auto* text = label->AddComponent<ui::Text>();
        // The label fills the canvas and its text is centred, so strings of equal length land in
        // the same place and their masks can be compared pixel by pixel.
        ui::RectOf(label)->Stretch();
        text->text = s;
        text->fontSize = 200;
        text->alignment = ui::TextAnchor::MiddleCenter;
        Image img = Frame(world);
        frontend.SaveScreenshot(std::filesystem::path(BB_BINARY_DIR) /
                                ("label_" + std::to_string(shot++) + ".png"));
        std::vector<bool> ink(img.rgba.size() / 4);
        for (size_t i = 0; i < ink.size(); ++i) ink[i] = img.rgba[i * 4] > 128;
        return ink;
    };
    auto count = [](const std::vector<bool>& v) { return std::count(v.begin(), v.end(), true); };
    // Counts the pixels set in one mask but not in the other. Both must have the same size, which
    // holds because all the frames come from the same window.
    auto differ = [](const std::vector<bool>& a, const std::vector<bool>& b) {
        long d = 0;
        for (size_t i = 0; i < a.size(); ++i) d += a[i] != b[i];
        return d;
    };
    // The strings of a pair have the same number of characters, two and two, six and six. If
    // glyphs were missing, the equal rows of boxes would give nearly equal masks.
    auto zh1 = inkOf("你好"), zh2 = inkOf("世界"), ru1 = inkOf("Привет"), ru2 = inkOf("Жёлтый");
    // Two characters again, to match the Chinese labels in length.
    auto none = inkOf("\xEE\x80\x80\xEE\x80\x81");  // private-use characters no font has
    for (auto* ink : {&zh1, &zh2, &ru1, &ru2}) EXPECT_GT(count(*ink), 300);
    // Missing glyphs would draw identical boxes (or nothing): real glyphs differ.
    EXPECT_GT(differ(zh1, zh2), 300);
    EXPECT_GT(differ(ru1, ru2), 300);
    EXPECT_GT(differ(zh1, none), 300);
}
