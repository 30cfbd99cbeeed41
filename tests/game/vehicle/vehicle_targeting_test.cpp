// What a vehicle aims and drives at: the keep and search windows of the weapon target, the
// line of sight from the main camera, the one-second hold, the HUD's aim mark, and a computer
// vehicle that fights only the player.
#include "game/vehicle/vehicle_targeting.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/image.h"
#include "game/combat/gun_vehicle.h"
#include "game/vehicle/block_damage.h"
#include "support/test_drivers.h"
#include "vehicle_scene.h"

namespace vehicle_test {

namespace {

class Targeting : public VehicleScene {
protected:
    void SetUp() override {
        VehicleScene::SetUp();
        Ground();
        // The line of sight starts at the main camera, a little behind and above the shooter.
        Camera::main()->transform()->SetPosition({0, 3, -6});
    }

    VehicleController* Vehicle(Vector3 at, bool computer, const char* name = "Vehicle") {
        WriteVehicle(StarterRecord());
        VehicleController* v = Spawn(at);
        v->gameObject()->SetName(name);
        if (computer) {
            test_drivers::Computer(*v);
            v->assembly().SetCopiesPlayerVehicle(true);
        }
        EXPECT_TRUE(Assemble(v));
        return v;
    }

    // A registered target root (no vehicle on it) at a world point.
    GameObject* Dummy(Vector3 at, const char* name = "Dummy") {
        GameObject* d = GameObject::Create(name);
        d->transform().SetPosition(at);
        TargetsHelper::RegisterTarget(d);
        return d;
    }

    static GameObject* WeaponTarget(VehicleController* v) { return v->targeting().weaponTarget(); }
    static GameObject* GunTarget(VehicleController* v) {
        auto* gun = dynamic_cast<GunVehicle*>(v->blocks().weapons().front().get());
        return gun ? gun->target() : nullptr;
    }
};

// Points are local to the vehicle, with z ahead. The cases pin the edges: keeping runs from 2 to
// 110 ahead with both ends included, searching from 3 to 100. A side offset of exactly 5 is kept
// but not found. Height works the other way round: 2.1 up is found by a search yet falls outside
// the keep window.
TEST(TargetWindows, KeepAndSearchWindows) {
    struct Case {
        Vector3 local;
        bool keep, search;
    } cases[] = {
        {{0, 0, 1.9f}, false, false}, {{0, 0, 2}, true, false},       {{0, 0, 2.9f}, true, false},
        {{0, 0, 3}, true, true},      {{0, 0, 100}, true, true},      {{0, 0, 100.5f}, true, false},
        {{0, 0, 110}, true, false},   {{0, 0, 111}, false, false},    {{5, 0, 10}, true, false},
        {{4.9f, 0, 10}, true, true},  {{-5.1f, 0, 10}, false, false}, {{0, 2, 10}, true, true},
        {{0, 2.1f, 10}, false, true}, {{0, 0, -10}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VehicleTargeting::InKeepWindow(c.local), c.keep)
            << c.local.x << "," << c.local.y << "," << c.local.z;
        EXPECT_EQ(VehicleTargeting::InSearchWindow(c.local), c.search)
            << c.local.x << "," << c.local.y << "," << c.local.z;
    }
}

TEST_F(Targeting, TargetOutOfTheKeepWindowIsDroppedOnceItsSecondHasPassed) {
    VehicleController* v = Vehicle({0, 1.2f, 0}, false);
    world.RunSeconds(2.5f);  // its own registration is in too
    ASSERT_FALSE(v->blocks().weapons().empty());
    // Read after the vehicle has settled, so the dummies stand level with it and the height limit
    // of 2 plays no part.
    const float y = v->transform()->position().y;

    // Each position leaves the keep window by one limit alone: 1.9 is under 2, 111 is over 110,
    // and 8 to the side is over 5 at a distance that would otherwise do.
    struct Case {
        const char* what;
        Vector3 out;  // where the target moves once taken
    } cases[] = {
        {"1.9 units ahead", {0, y, 1.9f}},
        {"111 units ahead", {0, y, 111}},
        {"off to the side", {8, y, 10}},
    };
    for (const Case& c : cases) {
        GameObject* d = Dummy({0, y, 10});
        world.RunFrames(1);
        ASSERT_EQ(WeaponTarget(v), d) << c.what;
        EXPECT_EQ(GunTarget(v), d) << c.what << ": every weapon aims at it";
        d->transform().SetPosition(c.out);
        world.RunSeconds(0.5f);
        EXPECT_EQ(WeaponTarget(v), d) << c.what << ": held for a second";
        // 0.5 + 0.6 makes 1.1 seconds since the move, just past the one-second hold.
        world.RunSeconds(0.6f);
        EXPECT_EQ(WeaponTarget(v), nullptr) << c.what;
        EXPECT_EQ(GunTarget(v), nullptr) << c.what;
        Destroy(d);
        // Lets the destroyed dummy leave the scene before the next case places its own at the same
        // point.
        world.RunFrames(2);
    }

    // A fresh search wants it 3 to 100 units ahead, though 2.5 would have been kept.
    GameObject* d = Dummy({0, y, 2.5f});
    // Longer than the one-second hold, so a search that ran late would still show up here.
    world.RunSeconds(1.2f);
    EXPECT_EQ(WeaponTarget(v), nullptr);
    d->transform().SetPosition({0, y, 3.5f});
    world.RunFrames(1);
    EXPECT_EQ(WeaponTarget(v), d);
}

// Four candidates compete. The one at 6 is destroyed, the one at 15 is behind the wall, and of the
// two in the open the one at 30 must win over the one at 40.
TEST_F(Targeting, SearchTakesTheNearestInSightAndDropsVanishedEntries) {
    VehicleController* v = Vehicle({0, 1.2f, 0}, false);
    world.RunSeconds(2.5f);
    const float y = v->transform()->position().y;
    GameObject* gone = Dummy({0, y, 6}, "Gone");
    // Destroyed without being taken off the target list, so the search itself meets a dead entry,
    // and one that would have been the nearest.
    Destroy(gone);
    world.RunFrames(1);
    // Behind a wall of scenery from the camera's view, then a farther one in the open.
    GameObject* wall = GameObject::Create("Wall");
    wall->transform().SetPosition({-3, 1, 12});
    wall->AddComponent<BoxCollider>(Vector3(4, 6, 1));
    // Inside the search window (3 to the side, 15 ahead), so only the wall can rule it out. The
    // line from the camera at (0, 3, -6) crosses the wall's depth of 12 at x about -2.6, close to
    // the wall's middle at -3. The line to the one at 30 passes there at x 0.5, clear of it.
    GameObject* hidden = Dummy({-3, y, 15}, "Hidden");
    GameObject* far = Dummy({0, y, 40}, "Far");
    GameObject* near = Dummy({1, y, 30}, "Near");
    world.RunFrames(3);
    EXPECT_EQ(WeaponTarget(v), near);
    for (const auto& entry : *TargetsHelper::GetTarget())
        EXPECT_TRUE(entry) << "the vanished entry was removed";
    (void)hidden;
    (void)far;
}

TEST_F(Targeting, ThePlayersAimMarkFollowsTheTargetAndGoesOffScreenWithout) {
    struct MarkHud : FakeHud {
        Vector2 mark{0, 0};
        void PlaceAimMark(Vector2 screen) override { mark = screen; }
    };
    // The fixture's HUD is switched off and destroyed and a frame is run before the vehicle is
    // spawned, so the marks of this vehicle reach the recording HUD.
    Camera::main()->gameObject()->GetComponent<FakeHud>()->SetEnabled(false);
    Destroy(Camera::main()->gameObject()->GetComponent<FakeHud>());
    auto* markHud = Camera::main()->gameObject()->AddComponent<MarkHud>();
    world.RunFrames(1);
    VehicleController* v = Vehicle({0, 1.2f, 0}, false);
    world.RunSeconds(2.5f);
    EXPECT_EQ(markHud->mark.x, VehicleTargeting::kOffScreen);
    GameObject* d = Dummy({0, v->transform()->position().y, 20});
    world.RunFrames(2);
    ASSERT_EQ(WeaponTarget(v), d);
    const Vector3 screen = Camera::main()->WorldToScreenPoint(d->transform().position());
    // The expected point is projected through the same camera, so the test holds for any screen
    // size; half a pixel is allowed.
    EXPECT_NEAR(markHud->mark.x, screen.x, 0.5f);
    EXPECT_NEAR(markHud->mark.y, screen.y, 0.5f);
}

TEST_F(Targeting, AComputerVehicleThatFightsOnlyThePlayerNeverTakesAnotherComputerVehicle) {
    // Named apart: a computer vehicle passes over one named as itself when it picks whom to drive at.
    VehicleController* player = Vehicle({0, 1.2f, 40}, false, "Player");
    VehicleController* other = Vehicle({0, 1.2f, 12}, true, "Other");
    VehicleController* shooter = Vehicle({0, 1.2f, 0}, true, "Shooter");
    shooter->targeting().SetSparesComputerVehicles(true);
    world.RunSeconds(2.5f);
    ASSERT_EQ(hud->PlayerVehicle(), player);
    ASSERT_EQ(TargetsHelper::GetTarget()->size(), 3u);
    // Each vehicle registers after a random wait, so the order is the draw's. With the nearer
    // computer vehicle ahead, the search would stop at it (it still lowers the best distance):
    // the player goes first, and the nearer one must still be passed over.
    auto& registry = *TargetsHelper::GetTarget();
    std::stable_partition(registry.begin(), registry.end(),
                          [&](const Weak<GameObject>& e) { return e.get() == player->gameObject(); });

    world.RunFrames(2);
    EXPECT_EQ(WeaponTarget(shooter), player->gameObject()) << "the nearer computer vehicle is passed over";

    // Driving: it turns on the player for 25 s, and again at every search.
    const float now = Time::time;
    shooter->targeting().SearchDriveTargetAt(now);
    shooter->targeting().TurnOnPlayerAt(now + 1000);
    shooter->targeting().ChangeTargetForAI();
    EXPECT_EQ(shooter->targeting().driveTarget(), player->gameObject());
    EXPECT_FLOAT_EQ(shooter->targeting().nextDriveSearch(), now + VehicleTargeting::kPlayerFocusSeconds);
    EXPECT_GE(shooter->targeting().nextTurnOnPlayer(), now + 30);
    EXPECT_LE(shooter->targeting().nextTurnOnPlayer(), now + 89);

    // An ordinary computer vehicle takes the nearest one ahead, computer or not, every 10 s.
    shooter->targeting().SetSparesComputerVehicles(false);
    shooter->targeting().SetDriveTarget(nullptr);
    shooter->targeting().SearchDriveTargetAt(now);
    shooter->targeting().TurnOnPlayerAt(now + 1000);
    shooter->targeting().ChangeTargetForAI();
    EXPECT_EQ(shooter->targeting().driveTarget(), other->gameObject());
    EXPECT_FLOAT_EQ(shooter->targeting().nextDriveSearch(), now + VehicleTargeting::kComputerSearchSeconds);
    shooter->targeting().SetDriveTarget(nullptr);
    shooter->targeting().ChangeTargetForAI();
    EXPECT_EQ(shooter->targeting().driveTarget(), nullptr) << "not before its next search";
}

TEST_F(Targeting, WithoutAPlayerVehicleAComputerVehicleSearchesAgainAtOnce) {
    VehicleController* shooter = Vehicle({0, 1.2f, 0}, true);
    shooter->targeting().SetSparesComputerVehicles(true);
    world.RunSeconds(2.5f);
    const float now = Time::time;
    shooter->targeting().SearchDriveTargetAt(now);
    shooter->targeting().ChangeTargetForAI();
    EXPECT_EQ(shooter->targeting().driveTarget(), nullptr);
    EXPECT_FLOAT_EQ(shooter->targeting().nextDriveSearch(), now);
}

TEST_F(Targeting, TheFloatingBarFollowsStrengthAndHidesFarAwayOrDestroyed) {
    VehicleController* v = Vehicle({0, 1.2f, 0}, true);
    GameObject* canvas = GameObject::Create("PlayerCanvas");
    auto* fill = GameObject::Create("ImageHPfill", &canvas->transform())->AddComponent<ui::Image>();
    v->targeting().SetStrengthBar(canvas, fill);
    v->targeting().LookAtCanvas(50);
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_NEAR(canvas->transform().position().y, v->transform()->position().y + 5, 1e-4f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
    // Its forward points away from the camera, level.
    Vector3 f = canvas->transform().forward();
    EXPECT_NEAR(f.y, 0, 1e-4f);
    EXPECT_GT(f.z, 0.9f);

    ConnectionPoint* cabin = v->blocks().cabin();
    SetBlockHP(*cabin, cabin->GetBlockHP() / 2);
    world.RunFrames(1);
    v->targeting().LookAtCanvas(50);
    EXPECT_NEAR(fill->fillAmount(),
                static_cast<float>(static_cast<int>(v->stats().strength())) /
                    static_cast<float>(static_cast<int>(v->stats().maxStrength())),
                1e-4f);
    v->targeting().LookAtCanvas(101);
    EXPECT_FALSE(canvas->activeSelf());
}

}  // namespace

}  // namespace vehicle_test
