// A seed and a fixed frame time replay a battle bit for bit: the same inputs give the same
// vehicle, to the last bit of every block's placement.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "game/core/block_catalog.h"
#include "game/core/block_links.h"
#include "game/scenes/scene_registry.h"

using namespace engine;

namespace {
struct Snapshot {
    std::vector<float> numbers;
    float distanceDriven = 0;
    bool operator==(const Snapshot& o) const {
        return numbers.size() == o.numbers.size() &&
               std::memcmp(numbers.data(), o.numbers.data(), numbers.size() * sizeof(float)) == 0;
    }
};

void Collect(const Transform& t, Snapshot& s) {
    Vector3 p = t.position();
    Quaternion q = t.rotation();
    s.numbers.insert(s.numbers.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    for (const Transform* c : t.children()) Collect(*c, s);
}

Snapshot DriveDerby() {
    Input::Reset();
    Random::InitState(7);
    World world;
    world.LoadSceneNow("derby");
    world.RunSeconds(1.5f);  // assembly, then settle
    GameObject* vehicle = world.FindObject("PlayerVehicle", true);
    EXPECT_NE(vehicle, nullptr);
    if (!vehicle) return {};
    const Vector3 start = vehicle->transform().position();
    Input::SetAxisOverride("Vertical", 1);
    world.RunSeconds(2);
    Input::SetAxisOverride("Horizontal", 0.6f);
    world.RunSeconds(2);
    Input::SetAxisOverride("Vertical", -1);
    world.RunSeconds(1);
    Input::ClearAxisOverride("Vertical");
    Input::ClearAxisOverride("Horizontal");
    Snapshot s;
    Collect(vehicle->transform(), s);
    s.distanceDriven = math::Distance(start, vehicle->transform().position());
    return s;
}
}  // namespace

TEST(Replay, SameSeedAndInputsGiveTheSameVehicleToTheBit) {
    auto dir = std::filesystem::temp_directory_path() / ("replay_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(BB_SOURCE_DIR "/assets/VehicleStart/Vehicle_start.json", dir / "Vehicle0.json");
    PlatformOptions saved = Platform::options();
    PlatformOptions o = saved;
    o.dataDir = dir;
    o.touch = false;
    Platform::Configure(o);
    PlayerPrefs::UseInMemory();
    Resources::SetRoot(BB_SOURCE_DIR "/assets");
    BlockCatalog::ClearCache();
    BlockLinks::Reset();
    Screen::SetSize(1280, 720);
    RegisterGameScenes();

    Snapshot first = DriveDerby();
    Snapshot second = DriveDerby();
    ASSERT_GT(first.numbers.size(), 7u * 9u) << "the cabin and its eight blocks";
    EXPECT_TRUE(first == second);
    EXPECT_GT(first.distanceDriven, 5.0f) << "the drive did something";
    Input::Reset();
    Platform::Configure(saved);
    std::filesystem::remove_all(dir);
}
