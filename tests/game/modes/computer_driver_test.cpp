// The computer driver on flat ground: it reaches a target, gives one up past its attack
// distance, alternates forward and back in close combat, circles home without a target,
// backs out of a wall it drove into, and is set back on its wheels when overturned or fallen.
#include "game/modes/computer_driver.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/rigidbody.h"
#include "game/vehicle/vehicle_scene.h"

using namespace vehicle_test;
using namespace game;

namespace {

class DriverScene : public VehicleScene {
protected:
    // A computer vehicle built from a built-in vehicle, standing on the ground.
    VehicleController* Computer(const char* nameAI, Vector3 at, Quaternion rot = math::Identity()) {
        VehicleController* v = Spawn(at, rot);
        auto computer = std::make_unique<ComputerDriver>();
        driver = computer.get();
        v->SetDriver(std::move(computer));
        v->assembly().SetTemplateName(nameAI);
        EXPECT_TRUE(Assemble(v));
        world.RunSeconds(0.5f);
        return v;
    }
    GameObject* Target(Vector3 at) {
        GameObject* t = GameObject::Create("Target");
        t->transform().SetPosition(at);
        return t;
    }
    // Runs until the vehicle comes within `within` of the point or the time is up; the
    // closest distance reached.
    float DriveUntilNear(VehicleController* v, Vector3 point, float within, float seconds) {
        float closest = 1e9f;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            world.RunFrames(1);
            Vector3 d = v->transform()->position() - point;
            d.y = 0;
            closest = std::min(closest, math::Magnitude(d));
            if (closest < within) break;
        }
        return closest;
    }
    // One frame of driving outside the world's run, into `controls`.
    void DriveOnce(VehicleController* v, float dt) { driver->Steer(*v, controls, dt); }
    ComputerDriver* driver = nullptr;
    VehicleControls controls;
};

}  // namespace

TEST_F(DriverScene, SideOfTellsLeftFromRightAtItsOwnHeight) {
    GameObject* obj = GameObject::Create("Probe");
    obj->transform().SetPosition({0, 5, 0});
    const Transform& t = obj->transform();
    EXPECT_NEAR(ComputerDriver::SideOf(t, {10, 50, 0}), 1.0f, 1e-5f);  // height does not count
    EXPECT_NEAR(ComputerDriver::SideOf(t, {-10, 0, 0}), -1.0f, 1e-5f);
    EXPECT_NEAR(ComputerDriver::SideOf(t, {0, 0, 10}), 0.0f, 1e-5f);
    EXPECT_EQ(ComputerDriver::SideOf(t, {0, -3, 0}), 0.0f);  // on the vehicle itself
    obj->transform().SetRotation(math::Euler(0, 90, 0));     // facing +x: +z lies to the left
    EXPECT_NEAR(ComputerDriver::SideOf(t, {0, 5, 10}), -1.0f, 1e-5f);
}

TEST_F(DriverScene, ReachesATargetOffToItsSideOnFlatGround) {
    Ground();
    VehicleController* v = Computer("AI_0", {0, 1.2f, 0});
    ASSERT_FALSE(v->blocks().weapons().empty());
    const Vector3 goal{35, 0, 35};
    v->targeting().SetDriveTarget(Target(goal));
    const float closest = DriveUntilNear(v, goal, ComputerDriver::kCloseCombatRange, 25);
    EXPECT_LT(closest, ComputerDriver::kCloseCombatRange);
    EXPECT_GT(v->transform()->up().y, 0.7f);
}

TEST_F(DriverScene, GivesUpATargetPastItsAttackDistanceOnlyWhenItHasOne) {
    Ground();
    struct Case {
        float minDistanceAttack;
        bool keepsTarget;
    };
    for (const Case c : {Case{40, false}, Case{0, true}}) {
        SCOPED_TRACE(c.minDistanceAttack);
        VehicleController* v = Computer("AI_0", {0, 1.2f, 0});
        const Vector3 home = driver->home();
        driver->SetMinDistanceAttack(c.minDistanceAttack);
        v->targeting().SetDriveTarget(Target({41, 0, 0}));
        DriveOnce(v, 1.0f / 60);
        EXPECT_EQ(v->targeting().driveTarget() != nullptr, c.keepsTarget);
        if (!c.keepsTarget) {
            // It heads home: the distance is now the one to its start.
            EXPECT_NEAR(driver->distanceToTarget(), math::Distance(v->transform()->position(), home), 1e-3f);
            EXPECT_LE(std::abs(controls.steering), ComputerDriver::kHomeSteeringLimit);
        } else {
            EXPECT_NEAR(driver->distanceToTarget(), 41, 1.0f);
        }
        Destroy(v->gameObject());
        world.RunFrames(1);
    }
}

TEST_F(DriverScene, CloseToItsTargetItDrivesFiveSecondsForwardAndTenBack) {
    Ground();
    VehicleController* v = Computer("AI_0", {0, 1.2f, 0});
    GameObject* target = Target({0, 0, 6});
    v->targeting().SetDriveTarget(target);
    driver->SetPhase(false, 0);
    // Frame by frame without the physics: only the phases are watched.
    const float dt = 1.0f / 60;
    std::vector<std::pair<float, float>> phases;  // throttle, seconds
    for (int i = 0; i < 60 * 32; ++i) {
        target->transform().SetPosition(v->transform()->position() + Vector3(0, 0, 6));  // stays close
        DriveOnce(v, dt);
        const float throttle = driver->backingOut() ? 0 : controls.throttle;
        if (phases.empty() || phases.back().first != throttle)
            phases.push_back({throttle, dt});
        else
            phases.back().second += dt;
    }
    ASSERT_GE(phases.size(), 3u);
    EXPECT_EQ(phases[0].first, 1.0f);
    EXPECT_NEAR(phases[0].second, 5.0f, 0.1f);
    EXPECT_EQ(phases[1].first, -1.0f);
    EXPECT_NEAR(phases[1].second, 10.0f, 0.1f);
    EXPECT_EQ(phases[2].first, 1.0f);
    EXPECT_NEAR(phases[2].second, 5.0f, 0.1f);
}

TEST_F(DriverScene, WithoutATargetItCirclesItsStartingPoint) {
    Ground();
    VehicleController* v = Computer("AI_0", {0, 1.2f, 0});
    const Vector3 home = driver->home();
    float farthest = 0, backSince = 1e9f;
    for (int i = 0; i < 60 * 40; ++i) {
        world.RunFrames(1);
        const float d = math::Distance(v->transform()->position(), home);
        if (d > farthest) {
            farthest = d;
            backSince = d;
        }
        backSince = std::min(backSince, d);
        if (!driver->backingOut()) {
            EXPECT_EQ(v->controls().throttle, 1.0f);
        }
    }
    EXPECT_GT(farthest, 20.0f);             // it moves ...
    EXPECT_LT(backSince, farthest * 0.5f);  // ... and comes round to its start again
}

TEST_F(DriverScene, DrivenIntoAWallItBacksOutAndGetsGoingAgain) {
    Ground();
    // A wall right against its nose (too close to steer round) and the target behind it.
    GameObject* wall = GameObject::Create("Wall");
    wall->transform().SetPosition({0, 2, 2.4f});
    wall->AddComponent<BoxCollider>(Vector3(60, 4, 2));
    VehicleController* v = Computer("AI_0", {0, 1.2f, 0});
    v->targeting().SetDriveTarget(Target({0, 0, 40}));
    bool backedOut = false;
    for (int i = 0; i < 60 * 12 && !backedOut; ++i) {
        world.RunFrames(1);
        backedOut = driver->backingOut();
    }
    ASSERT_TRUE(backedOut) << "it noticed it was stuck";
    const Vector3 stuckAt = v->transform()->position();
    world.RunSeconds(ComputerDriver::kBackOutSeconds + 0.1f);
    EXPECT_GT(math::Distance(v->transform()->position(), stuckAt), 1.0f) << "it moved away from the wall";
    EXPECT_FALSE(driver->backingOut());
}

TEST_F(DriverScene, SteersRoundAWallAheadBeforeTouchingIt) {
    Ground();
    GameObject* wall = GameObject::Create("Wall");
    wall->transform().SetPosition({0, 2, 12});
    wall->AddComponent<BoxCollider>(Vector3(8, 4, 1));
    VehicleController* v = Computer("AI_0", {0, 1.2f, 0});
    v->targeting().SetDriveTarget(Target({0, 0, 60}));
    bool turned = false;
    while (!turned && v->transform()->position().z < 10) {
        world.RunFrames(1);
        turned = std::abs(v->controls().steering) > 0.9f;
    }
    EXPECT_TRUE(turned) << "the wall ahead turns it";
    const float closest = DriveUntilNear(v, {0, 0, 60}, ComputerDriver::kCloseCombatRange, 30);
    EXPECT_LT(closest, ComputerDriver::kCloseCombatRange) << "and it gets round to the target";
}

TEST_F(DriverScene, OverturnedFiveSecondsOrFallenItStandsUpWithEmptyEnergy) {
    Ground();
    VehicleController* v = Computer("AI_0", {0, 1.2f, 0});
    // On its side: nothing for almost five seconds, then upright with no energy.
    v->stats().SetEnergy(20);
    v->transform()->SetRotation(math::Euler(0, 0, 90));
    const float dt = 1.0f / 60;
    for (int i = 0; i < static_cast<int>(4.9f / dt); ++i) driver->RecoverIfOverturned(*v, dt);
    EXPECT_LT(v->transform()->up().y, 0.5f);
    for (int i = 0; i < 12; ++i) driver->RecoverIfOverturned(*v, dt);
    EXPECT_GT(v->transform()->up().y, 0.99f);
    EXPECT_EQ(static_cast<float>(v->stats().energy()), 0.0f);

    // On its roof after tipping over its nose: the same.
    v->transform()->SetRotation(math::Euler(180, 0, 0));
    for (int i = 0; i < static_cast<int>(5.1f / dt); ++i) driver->RecoverIfOverturned(*v, dt);
    EXPECT_GT(v->transform()->up().y, 0.99f);

    // Fallen below the floor: at once.
    v->stats().SetEnergy(20);
    v->transform()->SetPosition({3, -25, 3});
    driver->RecoverIfOverturned(*v, dt);
    EXPECT_GT(v->transform()->position().y, 0.5f);
    EXPECT_EQ(static_cast<float>(v->stats().energy()), 0.0f);
}

// Rocking on its nose or roof it touches its wheels for a moment now and then; it is still
// set upright once it has been off them five seconds in all.
TEST_F(DriverScene, OffItsWheelsItIsRightedThoughItRocksOntoThemNowAndThen) {
    Ground();
    VehicleController* v = Computer("AI_0", {0, 1.2f, 0});
    const float dt = 1.0f / 60;
    struct Pose {
        const char* name;
        Vector3 euler;
    };
    for (const Pose p : {Pose{"nose", {80, 0, 0}}, Pose{"roof", {170, 30, 0}}, Pose{"side", {0, 0, 100}}}) {
        SCOPED_TRACE(p.name);
        const Quaternion off = math::Euler(p.euler.x, p.euler.y, p.euler.z);
        v->transform()->SetRotation(off);
        float seconds = 0;
        while (v->transform()->up().y < 0.99f && seconds < 10) {
            // 0.9 s off its wheels, then two frames on them.
            for (int i = 0; i < 54 && v->transform()->up().y < 0.99f; ++i, seconds += dt)
                driver->RecoverIfOverturned(*v, dt);
            if (v->transform()->up().y >= 0.99f) break;
            v->transform()->SetRotation(math::Euler(0, p.euler.y, 0));
            for (int i = 0; i < 2; ++i, seconds += dt) driver->RecoverIfOverturned(*v, dt);
            v->transform()->SetRotation(off);
        }
        EXPECT_LT(seconds, ComputerDriver::kOverturnedSeconds + 1.0f) << "upright";
        EXPECT_GT(v->transform()->up().y, 0.99f);
    }
}

TEST_F(DriverScene, ATargetWhoseObjectIsGoneIsDroppedBeforeItIsRead) {
    Ground();
    VehicleController* v = Computer("AI_0", {0, 1.2f, 0});
    GameObject* target = GameObject::Create("Target");
    target->transform().SetPosition({0, 0, 30});
    v->targeting().SetDriveTarget(target);
    world.RunFrames(2);
    EXPECT_NE(v->targeting().driveTarget(), nullptr);
    Destroy(target);
    world.RunFrames(2);  // under an address sanitizer a read of the gone target would show here
    EXPECT_EQ(v->targeting().driveTarget(), nullptr);
}

// A driver whose target choice is the test's.
class ChoosingDriver : public ComputerDriver {
public:
    explicit ChoosingDriver(std::function<void(VehicleController&)> choose) : choose_(std::move(choose)) {}

protected:
    void ChooseTarget(VehicleController& vehicle) override { choose_(vehicle); }

private:
    std::function<void(VehicleController&)> choose_;
};

TEST_F(DriverScene, TheTargetChoiceRunsFirstInEveryFrameOfDriving) {
    Ground();
    VehicleController* v = Computer("AI_0", {0, 1.2f, 0});
    GameObject* target = Target({0, 0, 30});
    int calls = 0;
    auto choosing = std::make_unique<ChoosingDriver>([&](VehicleController& self) {
        ++calls;
        self.targeting().SetDriveTarget(target);
    });
    driver = choosing.get();
    v->SetDriver(std::move(choosing));
    DriveOnce(v, 1.0f / 60);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(driver->distanceToTarget(), 30, 1.5f) << "the distance is the new target's";
}
