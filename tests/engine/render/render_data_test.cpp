/*
 * Exercises the data side of rendering without looking at a drawn frame: materials from JSON,
 * bounds, particle counts, line points, PNG coding and texture versions. Tests of components in a
 * scene build a World first, create their objects in it and run it where time has to pass; the
 * others use free-standing objects. Material loads go through a root folder and a cache that
 * outlive a single test, so the test that reads from disk sets up both before it starts. The PNG
 * checks send pixels out through the encoder and back through the decoder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/png.h"
#include "engine/render/primitives.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture_2d.h"

using namespace engine;

TEST(Material, GarageGhostMaterialsAreSeeThroughAndMissingOnesAreNull) {
    Resources::SetRoot(BB_ASSETS_DIR);
    // Without this, a material cached by an earlier test could be returned in place of the file
    // under the root just set.
    Material::ClearCache();
    for (const char* path : {"Materials/TranspGreen", "Materials/TranspRed"}) {
        auto m = Material::Load(path);
        ASSERT_TRUE(m) << path;
        EXPECT_TRUE(m->transparent);
        EXPECT_LT(m->color.a, 1.0f);
        EXPECT_EQ(Material::Load(path), m) << "shared, not reloaded";
    }
    EXPECT_GT(Material::Load("Materials/TranspGreen")->color.g, 0.5f);
    EXPECT_GT(Material::Load("Materials/TranspRed")->color.r, 0.5f);
    // Has to exist before the failing loads, to catch what they log.
    LogCapture log;
    EXPECT_FALSE(Material::Load("Materials/NoSuchThing"));
    // A path that climbs with ".." gives null as well.
    EXPECT_FALSE(Material::Load("Materials/../secret"));
    EXPECT_TRUE(log.Contains("Materials/NoSuchThing"));
}

TEST(Material, JsonIsCheckedFieldByField) {
    // Alpha may be left out, so three numbers make a colour but two do not. One bad field rejects
    // the whole material.
    EXPECT_TRUE(Material::FromJson("a", R"({"color":[1,0,0]})"));
    EXPECT_FALSE(Material::FromJson("a", R"({"color":"red"})"));
    EXPECT_FALSE(Material::FromJson("a", R"({"color":[1,0]})"));
    EXPECT_FALSE(Material::FromJson("a", "not json"));
    auto m = Material::FromJson("glow", R"({"color":[1,1,1,0.5],"emission":[2,0,0],"transparent":true})");
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->isEmissive());
    EXPECT_TRUE(m->transparent);
}

TEST(MeshRenderer, WorldBoundsFollowTheObjectAndMaterialsRepeat) {
    World world;
    auto* go = GameObject::Create("Block");
    go->transform().SetPosition({5, 1, 0});
    go->transform().SetLocalScale({2, 2, 2});
    go->AddComponent<MeshFilter>(primitives::Box());
    auto red = std::make_shared<Material>("red", Color::Red());
    auto* r = go->AddComponent<MeshRenderer>(std::vector<std::shared_ptr<Material>>{red});
    EXPECT_TRUE(r->isVisible());
    EXPECT_EQ(r->bounds().center, Vector3(5, 1, 0));
    // The box is one unit wide, so a scale of 2 gives 2.
    EXPECT_NEAR(r->bounds().size().x, 2, 1e-5);
    // The list holds one material, and a submesh index past its end falls back to it.
    EXPECT_EQ(r->MaterialFor(3), red);
    r->SetEnabled(false);
    EXPECT_FALSE(r->isVisible());
    // With no mesh filter there is nothing to show, and with no materials the lookup falls back to
    // the default one.
    auto* bare = GameObject::Create("Bare")->AddComponent<MeshRenderer>();
    EXPECT_FALSE(bare->isVisible());
    EXPECT_EQ(bare->MaterialFor(0), Material::Default());
}

TEST(ParticleSystem, PresetsBurstLoopAndDieOut) {
    World world;
    auto* go = GameObject::Create("Fx");
    auto* ps = go->AddComponent<ParticleSystem>("explosion");
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    // The burst comes out inside Play, before the world has run a frame.
    EXPECT_EQ(ps->particleCount(), ps->settings.burstCount);
    world.RunSeconds(3);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);

    auto* flame = go->AddComponent<ParticleSystem>("booster_flame");
    flame->Play();
    // The flame loops, so it is still playing with live particles at a time chosen by the test,
    // not by the length of a burst.
    world.RunSeconds(2);
    EXPECT_TRUE(flame->isPlaying());
    EXPECT_GT(flame->particleCount(), 5);
    // The count is read a second after Stop, which gives particles still in flight time to run
    // out.
    flame->Stop();
    world.RunSeconds(1);
    EXPECT_EQ(flame->particleCount(), 0);

    // Presets can be applied without an object or a world; an unknown name is reported by false.
    ParticleSystem unknown;
    EXPECT_FALSE(unknown.ApplyPreset("rainbow"));
    for (const char* name : {"muzzle_flash", "sparks", "explosion", "booster_flame", "smoke"})
        EXPECT_TRUE(unknown.ApplyPreset(name)) << name;
}

TEST(ParticleSystem, EmitRespectsTheCap) {
    ParticleSystem ps("sparks");
    ps.settings.maxParticles = 10;
    // Works without Play. Of the 50 asked for, the 40 above the cap are not made.
    ps.Emit(50);
    EXPECT_EQ(ps.particleCount(), 10);
    ps.Clear();
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST(LineRenderer, LocalPointsMoveWithTheObject) {
    World world;
    auto* go = GameObject::Create("Tracer");
    go->transform().SetPosition({0, 0, 10});
    auto* line = go->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(1, {0, 0, 5});
    line->SetPosition(7, {1, 1, 1});  // ignored
    // Set after the points are stored, yet it still counts: the object's position is added when
    // WorldPositions is called, so point 1 lands at z = 10 + 5 = 15.
    line->useWorldSpace = false;
    auto w = line->WorldPositions();
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[1], Vector3(0, 0, 15));
}

TEST(Png, RoundTripsPixelsAndRejectsGarbage) {
    Texture2D tex(3, 2);
    tex.Fill(Color::Black());
    tex.SetPixel(0, 0, Color::Red());     // bottom-left
    tex.SetPixel(2, 1, {0, 0, 1, 0.5f});  // top-right
    auto bytes = tex.EncodeToPNG();
    ASSERT_FALSE(bytes.empty());
    Texture2D back;
    ASSERT_TRUE(back.LoadImage(bytes));
    EXPECT_EQ(back.width(), 3);
    EXPECT_EQ(back.height(), 2);
    EXPECT_EQ(back.GetPixel(0, 0), Color::Red());
    // Half alpha falls between two 8-bit steps (127.5 of 255), hence the tolerance.
    EXPECT_NEAR(back.GetPixel(2, 1).a, 0.5f, 0.01f);
    // This is byte 10: row 0, column 2, third channel, which is blue. SetPixel counts y from the
    // bottom, so y = 1 of a picture two rows high is row 0 in memory.
    EXPECT_EQ(back.image().rgba[(0 * 3 + 2) * 4 + 2], 255) << "top row first in memory";

    EXPECT_FALSE(back.LoadImage({1, 2, 3, 4}));
    EXPECT_EQ(back.width(), 3) << "unchanged after a failed load";
    bytes.resize(bytes.size() / 2);
    EXPECT_FALSE(DecodePng(bytes));
    // Four pixels need 16 bytes; with three the encoder returns an empty result.
    EXPECT_TRUE(EncodePng(Image{2, 2, {1, 2, 3}}).empty());
}

TEST(Png, FailedWriteKeepsThePreviousFile) {
    auto dir = std::filesystem::path(BB_BINARY_DIR) / "png_test";
    std::filesystem::create_directories(dir);
    Image img{1, 1, {10, 20, 30, 255}};
    ASSERT_TRUE(WritePngFile(dir / "a.png", img));
    std::string error;
    // One pixel needs four bytes and has none, so the write fails. The green value 20 read back
    // below shows that the first picture is still in the file.
    EXPECT_FALSE(WritePngFile(dir / "a.png", Image{1, 1, {}}, &error));
    EXPECT_FALSE(error.empty());
    auto back = ReadPngFile(dir / "a.png");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rgba[1], 20);
    // The writer does not create missing folders.
    EXPECT_FALSE(WritePngFile(dir / "missing_dir" / "b.png", img));
}

TEST(RenderTexture, HeadlessReadBackIsBlankOfTheRightSize) {
    auto rt = RenderTexture::GetTemporary(250, 215, 16);
    auto tex = rt->ReadPixels();
    EXPECT_EQ(tex->width(), 250);
    EXPECT_EQ(tex->height(), 215);
    EXPECT_FALSE(tex->EncodeToPNG().empty());
}

// A renderer caches uploads by texture address and version. The garage repaints its prize
// pictures on every visit, so a new texture often lies where a freed one did: the version
// alone must tell them apart, or the old picture is drawn for the new one.
TEST(Texture2D, ATextureMadeWhereAFreedOneLayNeverSharesItsVersion) {
    std::vector<uint64_t> seen;
    for (int i = 0; i < 4; ++i) {
        // Freed at the end of each turn, so the next texture may well get the same address.
        auto texture = std::make_unique<engine::Texture2D>(2, 2);
        seen.push_back(texture->version());
        // New pixels must bring a new version too, so the four turns yield eight different
        // numbers.
        texture->SetImage(engine::Image{1, 1, {255, 0, 0, 255}});
        seen.push_back(texture->version());
    }
    // Sorting puts equal versions side by side, where adjacent_find would spot them.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
}
