// Frame time at 1280x720 (software GL is fine) for 20 vehicles of 40 blocks, merged per
// vehicle and as separate blocks, and the draw calls one merged vehicle costs.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/app/sdl/sdl_frontend.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/combine_meshes.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_stats.h"

using namespace engine;

namespace {

// 40 blocks: a 6x5 frame deck, a cabin, weapons on top and 8 wheels; three materials.
GameObject* Vehicle(Vector3 at, bool merge) {
    // Static, so every vehicle in both worlds shares the same meshes and materials, which are
    // built on the first call.
    static auto paint = std::make_shared<Material>("paint", Color{0.85f, 0.5f, 0.1f, 1});
    static auto metal = std::make_shared<Material>("metal", Color{0.5f, 0.52f, 0.55f, 1});
    static auto rubber = std::make_shared<Material>("rubber", Color{0.08f, 0.08f, 0.08f, 1});
    static auto block = primitives::BevelledBox({1, 1, 1}, 0.06f);
    static auto wheel = primitives::Cylinder(0.45f, 0.4f, 20);
    static auto barrel = primitives::Cylinder(0.1f, 1.2f, 12);
    auto* root = GameObject::Create("Vehicle");
    root->transform().SetPosition(at);
    // Makes one block as a child of the root with its own mesh and renderer. The merge below
    // relies on each renderer having a MeshFilter beside it.
    auto add = [&](std::shared_ptr<Mesh> m, Vector3 p, Quaternion r, std::shared_ptr<Material> mat) {
        auto* go = GameObject::Create("block", &root->transform());
        go->transform().SetLocalPosition(p);
        go->transform().SetLocalRotation(r);
        go->AddComponent<MeshFilter>(std::move(m));
        go->AddComponent<MeshRenderer>(std::vector<std::shared_ptr<Material>>{std::move(mat)});
    };
    // 30 deck blocks. Those whose x + z divides by 3 are metal, two in each row of six, which
    // gives 10 metal and 20 painted.
    for (int x = 0; x < 5; ++x)
        for (int z = 0; z < 6; ++z)
            add(block, {x - 2.0f, 0.8f, z - 2.5f}, math::Identity(), (x + z) % 3 ? paint : metal);
    add(block, {0, 1.8f, 1.5f}, math::Identity(), metal);
    add(barrel, {0, 1.8f, 0}, math::Euler(90, 0, 0), metal);
    // i % 2 picks the side and the integer division i / 2 the axle, at z = -2.4, -0.8, 0.8 and
    // 2.4. With the deck, cabin and barrel this makes 30 + 1 + 1 + 8 = 40.
    for (int i = 0; i < 8; ++i)
        add(wheel, {i % 2 ? 2.8f : -2.8f, 0.45f, (i / 2) * 1.6f - 2.4f}, math::Euler(0, 0, 90), rubber);
    if (merge) {
        std::vector<CombineInstance> parts;
        // Brings each part from world space into the root's space, because the merged mesh is
        // drawn with the root's transform. For a root at x = -18, a block at world x = -20 goes in
        // at -2; without this the offset would count twice.
        Matrix4 toRoot = root->transform().worldToLocalMatrix();
        // Runs before the root gets a renderer of its own, so only the 40 blocks are gathered.
        for (auto* r : root->GetComponentsInChildren<MeshRenderer>())
            parts.push_back({r->GetComponent<MeshFilter>()->mesh,
                             toRoot * r->transform()->localToWorldMatrix(), r->materials});
        CombinedMesh merged = CombineMeshes(parts);
        // The blocks stay in the hierarchy but are switched off; left active they would be drawn a
        // second time on top of the merged mesh.
        for (Transform* c : root->transform().children()) c->gameObject()->SetActive(false);
        root->AddComponent<MeshFilter>(merged.mesh);
        root->AddComponent<MeshRenderer>(merged.materials);
    }
    return root;
}

void Stage(int vehicles, bool merge) {
    auto* sun = GameObject::Create("Sun");
    sun->transform().SetRotation(math::Euler(50, -30, 0));
    sun->AddComponent<Light>();
    auto* ground = GameObject::Create("Ground");
    ground->AddComponent<MeshFilter>(primitives::Plane({200, 200}));
    ground->AddComponent<MeshRenderer>(
        std::vector<std::shared_ptr<Material>>{std::make_shared<Material>("ground")});
    // Rows of five, 9 apart in x and 10 apart in z. Vehicle 7 is column 2 of row 1, at (0, 0, 10).
    for (int i = 0; i < vehicles; ++i) Vehicle({(i % 5) * 9.0f - 18.0f, 0, (i / 5) * 10.0f}, merge);
    auto* cam = GameObject::Create("Main Camera");
    cam->transform().SetPosition({0, 22, -30});
    cam->transform().LookAt({0, 0, 15});
    cam->AddComponent<Camera>()->isMain = true;
}

// Measures in two passes with one frontend: the timed loop over 20 vehicles, then a single untimed
// frame of one vehicle for its draw calls.
void RenderFrames(benchmark::State& state, bool merge) {
    // Set before Init creates the GL context; the final 0 keeps a value already present in the
    // environment.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    Log::SetEcho(false);
    RenderSettings::Reset();
    RenderSettings::postProcessing = state.range(0) != 0;
    RenderSettings::shadows = state.range(0) != 0;
    SdlFrontend fe;
    FrontendOptions o;
    o.offscreen = true;
    if (!fe.Init(o)) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    {
        // The inner scope destroys this world before the second one is made and before the
        // frontend shuts down.
        World world;
        Stage(20, merge);
        world.Step(1.0f / 60);
        fe.Render(world);  // uploads
        for (auto _ : state) fe.Render(world);
        // The counts come from the last timed frame alone; the scene is not stepped in the loop,
        // so every frame draws the same thing.
        state.counters["drawCalls"] = RenderStats::lastFrame().drawCalls;
        state.counters["shadowDrawCalls"] = RenderStats::lastFrame().shadowDrawCalls;
        state.counters["triangles"] = RenderStats::lastFrame().triangles;
    }
    {
        // One vehicle alone with no sky, ground, shadows or post: its own draw calls.
        RenderSettings::postProcessing = RenderSettings::shadows = RenderSettings::sky = false;
        World world;
        // Built with the same merge flag, so the count can be compared between the two benchmarks.
        Vehicle({0, 0, 0}, merge);
        auto* cam = GameObject::Create("Main Camera");
        cam->transform().SetPosition({0, 5, -10});
        cam->transform().LookAt({0, 0, 0});
        cam->AddComponent<Camera>();
        world.Step(1.0f / 60);
        fe.Render(world);
        state.counters["drawCallsPerVehicle"] = RenderStats::lastFrame().drawCalls;
        // These settings are global, so they are put back before the next benchmark runs.
        RenderSettings::Reset();
    }
    fe.Shutdown();
}

void BM_Render20VehiclesMerged(benchmark::State& state) {
    RenderFrames(state, true);
}
void BM_Render20VehiclesSeparateBlocks(benchmark::State& state) {
    RenderFrames(state, false);
}

}  // namespace

// Argument: 1 with shadows and post-processing, 0 without.
BENCHMARK(BM_Render20VehiclesMerged)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// The same scene with 40 renderers per vehicle instead of one; the difference from the merged run
// is what merging saves.
BENCHMARK(BM_Render20VehiclesSeparateBlocks)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_MAIN();
