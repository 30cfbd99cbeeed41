// A seed and a fixed frame time replay a battle bit for bit: the same inputs give the same
// vehicle, to the last bit of every block's placement.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "game/scenes/scene_registry.h"
#include "support/game_test_environment.h"

using namespace engine;

using namespace game;

namespace {
// Holds the placements as one flat list of floats. Equality compares their bytes, so unlike a
// float comparison it tells 0 from -0 and finds identical NaNs equal. The distance takes no part
// in it.
struct Snapshot {
    std::vector<float> numbers;
    float distanceDriven = 0;
    bool operator==(const Snapshot& o) const {
        return numbers.size() == o.numbers.size() &&
               std::memcmp(numbers.data(), o.numbers.data(), numbers.size() * sizeof(float)) == 0;
    }
};

// Adds seven floats for a transform and then visits its children in order, so a changed child
// order also makes two snapshots differ.
void Collect(const Transform& t, Snapshot& s) {
    Vector3 p = t.position();
    Quaternion q = t.rotation();
    s.numbers.insert(s.numbers.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    for (const Transform* c : t.children()) Collect(*c, s);
}

// Input, random seed and world are all set up anew here, because anything carried over from the
// first drive could change the second.
Snapshot DriveDerby() {
    Input::Reset();
    Random::InitState(7);
    World world;
    world.LoadSceneNow("derby");
    world.RunSeconds(1.5f);  // assembly, then settle
    GameObject* vehicle = world.FindObject("PlayerVehicle", true);
    EXPECT_NE(vehicle, nullptr);
    // Fatal assertions cannot be used in a function that returns a value, so a missing vehicle
    // gives an empty snapshot.
    if (!vehicle) return {};
    const Vector3 start = vehicle->transform().position();
    Input::SetAxisOverride("Vertical", 1);
    world.RunSeconds(2);
    // Vertical stays at 1, so the vehicle steers while driving forward.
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
    GameTestEnvironment env("bb-replay");
    env.CopyStarterVehicle();
    Screen::SetSize(1280, 720);
    RegisterGameScenes();

    Snapshot first = DriveDerby();
    Snapshot second = DriveDerby();
    // Two empty snapshots would compare equal, so this check must come first. Nine blocks give 63
    // floats, and the vehicle's own transform adds more.
    ASSERT_GT(first.numbers.size(), 7u * 9u) << "the cabin and its eight blocks";
    EXPECT_TRUE(first == second);
    EXPECT_GT(first.distanceDriven, 5.0f) << "the drive did something";
}
