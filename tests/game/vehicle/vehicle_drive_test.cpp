#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "game/core/localization_text.h"
#include "game/vehicle/block_damage.h"
#include "game/vehicle/wheel_vehicle.h"
#include "support/test_drivers.h"
#include "vehicle_scene.h"

using namespace vehicle_test;

using namespace game;

namespace {

class Driving : public VehicleScene {
protected:
    VehicleController* Starter(Vector3 at = Vector3(0, 1.2f, 0), Quaternion rot = math::Identity()) {
        WriteVehicle(StarterRecord());
        VehicleController* v = Spawn(at, rot);
        EXPECT_TRUE(Assemble(v));
        world.RunSeconds(1.5f);  // settle on the ground
        return v;
    }
    static float Heading(VehicleController* v) {
        Vector3 f = v->transform()->forward();
        return glm::degrees(std::atan2(f.x, f.z));  // clockwise from +Z seen from above
    }
    // Runs seconds, summing the heading change frame by frame (no wrap at 180).
    float Turn(VehicleController* v, float seconds, float* minUp = nullptr) {
        float total = 0, last = Heading(v);
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            world.RunFrames(1);
            float h = Heading(v);
            total += math::DeltaAngle(last, h);
            last = h;
            if (minUp) *minUp = std::min(*minUp, v->transform()->up().y);
        }
        return total;
    }
    void Hold(float vertical, float horizontal) {
        Input::SetAxisOverride("Vertical", vertical);
        Input::SetAxisOverride("Horizontal", horizontal);
    }
};

}  // namespace

TEST_F(Driving, FullThrottleDrivesForwardFastAndStaysUpright) {
    LocalizationText::SetLanguage("EN");
    Ground();
    VehicleController* v = Starter(Vector3(0, 1.2f, -150));  // room for the run and the roll-out
    const Vector3 p0 = v->transform()->position(), f0 = v->transform()->forward();
    Hold(1, 0);
    float up = 1;
    const float drift = Turn(v, 3, &up);
    EXPECT_GT(v->driving().speed(), 55.0f);  // about 60 "km" after 3 s
    EXPECT_LT(v->driving().speed(), 70.0f);
    // The turret and the frame block sit left of the middle; it still keeps its line.
    EXPECT_LT(std::abs(drift), 15.0f);
    Turn(v, 2, &up);
    EXPECT_GT(glm::dot(v->transform()->position() - p0, f0), 15.0f);
    EXPECT_GT(v->driving().driveDistance(), 0.0f);
    // The speedometer reads true km/h at a metre a unit: the speed figure is 2 x units/s.
    EXPECT_EQ(hud->speedText,
              std::to_string(engine::math::RoundToInt(v->driving().kilometresPerHour())) + " km/h");
    EXPECT_NEAR(v->driving().kilometresPerHour(), v->driving().speed() / 2 * 3.6f, 0.5f);
    // A plain turn at full speed does not roll it over.
    Hold(1, 1);
    Turn(v, 3, &up);
    EXPECT_GT(up, 0.7f);
    // Released, it rolls out and stops.
    Hold(0, 0);
    world.RunSeconds(12);
    EXPECT_LT(v->driving().speed(), 1.0f);
    LocalizationText::Reset();
}

TEST_F(Driving, SteeringAloneTurnsItOnTheSpot) {
    Ground();
    VehicleController* v = Starter();
    const Vector3 p0 = v->transform()->position();
    Hold(0, 1);
    EXPECT_GT(Turn(v, 2), 90.0f);  // skid steering: the wheels of each side turn opposite ways
    const Vector3 d = v->transform()->position() - p0;
    EXPECT_LT(std::hypot(d.x, d.z), 3.0f);  // about its own middle, 3 long between the axles
    EXPECT_GT(v->transform()->up().y, 0.95f);
}

TEST_F(Driving, SteeringTurnsClockwiseAndReversingInvertsIt) {
    Ground();
    VehicleController* v = Starter();
    Hold(0, 1);
    EXPECT_GT(Turn(v, 3), 45.0f);  // skid steering on the spot, clockwise seen from above
    Hold(0, -1);
    EXPECT_LT(Turn(v, 3), -45.0f);
    Hold(-1, 1);
    world.RunSeconds(0.5f);
    EXPECT_LT(Turn(v, 2), 0.0f);  // right while reversing turns the other way
}

TEST_F(Driving, NoInputLeavesItAtRest) {
    Ground();
    VehicleController* v = Starter();
    Hold(0, 0);
    world.RunSeconds(2);
    const Vector3 a = v->transform()->position();
    const float h = Heading(v);
    world.RunSeconds(5);
    EXPECT_LT(math::Distance(a, v->transform()->position()), 0.02f);
    EXPECT_NEAR(Heading(v), h, 0.5f);
    EXPECT_EQ(v->driving().driveDistance(), 0.0f);
}

TEST_F(Driving, ReleasedAfterARunItStopsAndStaysPut) {
    Ground();
    VehicleController* v = Starter();
    Hold(1, 0);
    world.RunSeconds(3);
    Hold(0, 0);
    world.RunSeconds(12);
    EXPECT_LT(v->driving().speed(), 1.0f);
    const Vector3 a = v->transform()->position();
    world.RunSeconds(5);
    EXPECT_LT(math::Distance(a, v->transform()->position()), 0.02f);
}

TEST_F(Driving, ClimbsATwentyDegreeSlope) {
    Ground();
    // A ramp on the scenery layer, rising along +Z from its foot 6 ahead of the vehicle to
    // about 20.5 high.
    const Quaternion tilt = math::Euler(-20, 0, 0);
    const Vector3 along = tilt * Vector3(0, 0, 1), normal = tilt * Vector3(0, 1, 0);
    ASSERT_GT(along.y, 0.3f);
    const Vector3 size(20, 1, 60);
    GameObject* ramp = GameObject::Create("Ramp");
    ramp->transform().SetPositionAndRotation(
        Vector3(0, 0, 6) + along * (size.z * 0.5f) - normal * (size.y * 0.5f), tilt);
    ramp->AddComponent<BoxCollider>(size);
    VehicleController* v = Starter();
    Hold(1, 0);
    world.RunSeconds(2);  // onto the ramp
    float last = v->transform()->position().y;
    ASSERT_GT(last, 2.0f);
    for (int i = 0; i < 4 && last < 15.0f; ++i) {
        world.RunSeconds(0.5f);
        const float y = v->transform()->position().y;
        EXPECT_GT(y, last + 1.0f) << "climbing steadily, " << i;
        last = y;
    }
    EXPECT_GT(last, 15.0f);
    EXPECT_GT(v->transform()->up().y, 0.85f);
}

// The starter with its four wheels swapped for another powered kind.
class OtherWheels : public Driving, public ::testing::WithParamInterface<const char*> {};

TEST_P(OtherWheels, DriveTheStarterFrame) {
    Ground();
    SaveArrVehicle r = StarterRecord();
    for (std::string& name : r.nameBlock)
        if (name == "Wheel_ordinary") name = GetParam();
    WriteVehicle(r);
    VehicleController* v = Spawn(Vector3(0, 1.8f, 0));
    ASSERT_TRUE(Assemble(v));
    world.RunSeconds(1.5f);
    ASSERT_EQ(v->blocks().wheels().size(), 4u);
    const Vector3 p0 = v->transform()->position(), f0 = v->transform()->forward();
    Hold(1, 0);
    float up = 1;
    Turn(v, 3, &up);
    EXPECT_GT(v->driving().speed(), 40.0f);
    EXPECT_GT(glm::dot(v->transform()->position() - p0, f0), 25.0f);
    EXPECT_GT(up, 0.9f);
    Hold(0, 1);
    world.RunSeconds(0.5f);
    EXPECT_GT(Turn(v, 2), 60.0f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, OtherWheels, ::testing::Values("Wheel_big", "Track"));

TEST_F(Driving, FallingBelowTheFloorRespawnsOnTheGroundKeepingEnergy) {
    Ground(0, Vector3(20, 1, 20));
    VehicleController* v = Starter();
    v->stats().SetEnergy(10);
    // Pushed off the edge, it falls past -20 and comes back above the ground at its own x, z.
    v->transform()->SetPosition(Vector3(30, 0, 5));
    world.RunSeconds(3);
    Vector3 p = v->transform()->position();
    EXPECT_GT(p.y, -20.0f);
    EXPECT_NEAR(p.x, 30.0f, 1.0f);
    EXPECT_GT(static_cast<float>(v->stats().energy()), 0.0f);  // the fall-out respawn keeps the energy
    // Over the ground, the player's respawn lands it 1 above the hit point, level, energy 0.
    v->transform()->SetPositionAndRotation(Vector3(0, 5, 0), math::Euler(30, 90, 10));
    v->life().Respawn(true);
    EXPECT_NEAR(v->transform()->position().y, 1.0f, 1e-4f);
    EXPECT_NEAR(v->transform()->eulerAngles().y, 90.0f, 0.01f);
    EXPECT_NEAR(v->transform()->up().y, 1.0f, 1e-5f);
    EXPECT_EQ(static_cast<float>(v->stats().energy()), 0.0f);
    EXPECT_FALSE(hud->respawnShown);
    world.RunSeconds(5.1f);
    EXPECT_TRUE(hud->respawnShown);
    ASSERT_TRUE(hud->respawn);  // the HUD's respawn button calls Respawn(true)
}

TEST_F(Driving, RespawnLandsOnTheGroundNotOnItsOwnRoof) {
    Ground();
    VehicleController* v = Starter();
    ASSERT_LT(v->transform()->position().y, 1.0f);  // resting on the ground
    v->life().Respawn(true);
    EXPECT_NEAR(v->transform()->position().y, 1.0f, 1e-4f);  // 1 above the ground's top, at 0
}

TEST_F(Driving, DriveCapsAndAirborneWheelsGiveNoDrive) {
    struct Case {
        const char* what;
        bool ai;
        float liftTo;  // 0: on the ground
        float maxSpeed;
    } cases[] = {
        {"player on the ground", false, 0, 100 + 8},
        {"computer on the ground", true, 0, 50 + 8},
    };
    Ground();
    for (const Case& c : cases) {
        VehicleController* v = Starter(Vector3(c.ai ? 20.0f : -20.0f, 1.2f, -170));
        if (c.ai) test_drivers::Computer(*v, 1, 0);
        Hold(1, 0);
        float top = 0;
        for (int i = 0; i < 60 * 7; ++i) {
            world.RunFrames(1);
            top = std::max(top, v->driving().speed());
        }
        EXPECT_LT(top, c.maxSpeed) << c.what;
        EXPECT_GT(top, c.maxSpeed - 20) << c.what;
        engine::Destroy(v->gameObject());
        world.RunFrames(2);
    }
}

TEST_F(Driving, EveryWheelInTheAirPullsWheelsDownButDrivesNothing) {
    // No ground at all: the vehicle falls; drive and steering would show as horizontal motion.
    VehicleController* v = Starter(Vector3(0, 1000, 0));
    Hold(1, 1);
    world.RunSeconds(1);
    Vector3 vel = v->body()->velocity();
    EXPECT_LT(std::hypot(vel.x, vel.z), 0.5f);
    EXPECT_LT(std::abs(v->body()->angularVelocity().y), 0.1f);
}

TEST_F(Driving, EnergyRecoversAndTheLatchHoldsUntilAFifth) {
    Ground();
    VehicleController* v = Starter();
    const float max = v->stats().maxEnergy();
    ASSERT_GT(max, 0.0f);
    struct Step {
        float set;
        bool latched;
    } steps[] = {
        {0, true}, {max * 0.1f, true}, {max * 0.19f, true}, {max * 0.21f, false}, {max * 0.1f, false}};
    v->stats().SetEnergy(-1);
    world.RunFrames(1);
    for (const Step& s : steps) {
        v->stats().SetEnergy(s.set);
        world.RunFrames(1);
        EXPECT_EQ(v->stats().outOfEnergy(), s.latched) << s.set;
    }
    v->stats().SetEnergy(max);
    world.RunSeconds(1);
    EXPECT_EQ(static_cast<float>(v->stats().energy()), max);  // never beyond the full figure
    v->stats().SetEnergy(max * 2);                            // handed out over the top while already full
    world.RunFrames(1);
    EXPECT_EQ(static_cast<float>(v->stats().energy()), max);
}

TEST_F(Driving, CabinLosingStrengthSendsATargetlessComputerVehicleSearchingAtOnce) {
    Ground();
    struct Case {
        const char* what;
        bool ai;
        bool hasTarget;
        bool searchesNow;
    } cases[] = {
        {"computer without a driving target", true, false, true},
        {"computer already driving at a target", true, true, false},
        {"player", false, false, false},
    };
    for (const Case& c : cases) {
        VehicleController* v = Starter();
        if (c.ai) test_drivers::Computer(*v);
        GameObject* target = GameObject::Create("Target");
        v->targeting().SetDriveTarget(c.hasTarget ? target : nullptr);
        const float later = Time::time + 100;
        v->targeting().SearchDriveTargetAt(later);
        v->targeting().KeepWeaponTargetUntil(later);
        SetBlockHP(*v->blocks().cabin(), v->blocks().cabin()->GetBlockHP() - 10);
        world.RunFrames(1);
        EXPECT_EQ(static_cast<int>(v->stats().strength()), v->blocks().cabin()->GetBlockHP()) << c.what;
        EXPECT_EQ(v->targeting().nextDriveSearch() <= Time::time, c.searchesNow) << c.what;
        EXPECT_EQ(v->targeting().keepWeaponTargetUntil(), later)
            << c.what << ": the weapons' own target timer stays";
        engine::Destroy(v->gameObject());
        engine::Destroy(target);
        world.RunFrames(2);
    }
}

TEST_F(Driving, PhoneNitroForcesThrottleFromTheNextFrame) {
    PlatformOptions o = Platform::options();
    o.touch = true;
    Platform::Configure(o);
    Ground();
    VehicleController* v = Starter();
    hud->held[HudButton::Break] = 1;
    hud->held[HudButton::Nitro] = 1;
    world.RunFrames(1);
    EXPECT_EQ(v->controls().throttle, -1.0f);  // this frame: gas minus brake
    EXPECT_TRUE(v->controls().booster);
    world.RunFrames(1);
    EXPECT_EQ(v->controls().throttle, 1.0f);  // nitro held since the last frame: full throttle
    hud->held[HudButton::Nitro] = 0;
    hud->held[HudButton::Right] = 1;
    world.RunFrames(1);
    EXPECT_EQ(v->controls().throttle, 1.0f);  // still set from the frame before
    world.RunFrames(1);
    EXPECT_EQ(v->controls().throttle, -1.0f);
    EXPECT_EQ(v->controls().steering, 1.0f);
}

TEST_F(Driving, BrokenWheelsStopDriving) {
    Ground();
    VehicleController* v = Starter();
    // Every wheel breaks off: its body leaves with it, the vehicle forgets it and drives no more.
    for (size_t i = 1; i < v->blocks().blocks().size(); ++i)
        if (v->blocks().blocks()[i]->GetComponent<WheelVehicle>())
            SetBlockHP(*v->blocks().blocks()[i]->GetComponent<ConnectionPoint>(), 0);
    world.RunSeconds(2);
    Hold(1, 0);
    world.RunSeconds(1);
    EXPECT_TRUE(v->blocks().wheels().empty());
    EXPECT_EQ(v->stats().drive(), 0.0f);
}

TEST_F(Driving, CabinAtZeroDestroysTheVehicle) {
    Ground();
    VehicleController* v = Starter();
    Weak<GameObject> root(v->gameObject());
    std::vector<Weak<GameObject>> blocks = v->blocks().blocks();
    SetBlockHP(*v->blocks().cabin(), 0);
    world.RunFrames(1);
    EXPECT_TRUE(v->life().destroyed());
    EXPECT_TRUE(TargetsHelper::Current()->playerDestroyed());
    for (auto& b : blocks) EXPECT_LE(b->GetComponent<ConnectionPoint>()->GetBlockHP(), 0);
    world.RunSeconds(1.1f);
    EXPECT_FALSE(root);
}

TEST_F(Driving, AutoFireSwitchesToggle) {
    Ground();
    VehicleController* v = Starter();
    v->ToggleFire(2);
    EXPECT_FALSE(v->controls().fire.rocket);
    v->ToggleFire(2);
    EXPECT_TRUE(v->controls().fire.rocket);
    v->ToggleFire(4);
    EXPECT_TRUE(v->controls().fire.machine && v->controls().fire.sniper && v->controls().fire.rocket &&
                v->controls().fire.grenade);
}
