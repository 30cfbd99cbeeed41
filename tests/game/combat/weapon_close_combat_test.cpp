// Blades and drills: a hit at every cooldown on the block in reach, with a speed bonus on the
// first hit and then at most once every three seconds.
#include <vector>

#include "engine/core/time.h"
#include "weapon_scene.h"

using namespace weapon_test;

namespace {

class CloseCombat : public WeaponScene {
protected:
    // The vehicle's speed figure: 100 x the distance its root moved in the last step.
    void SetSpeed(float speed) {
        const Vector3 at = shooterRoot->transform().position();
        shooterRoot->transform().SetPosition(at - Vector3(0, 0, speed / 100));
        shooter->driving().Step();
        shooterRoot->transform().SetPosition(at);
        shooter->driving().Step();
    }
};

TEST_F(CloseCombat, SpeedBonusOnTheFirstHitThenAtMostEveryThreeSeconds) {
    struct Case {
        const char* asset;
        float speed;
        int bonus;
    };
    const Case cases[] = {{"Saw", 35, 17}, {"Drill", 35, 17}, {"Saw", 0, 0}, {"Saw", 9.9f, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.asset) + " at " + std::to_string(c.speed));
        SetSpeed(c.speed);
        ASSERT_NEAR(shooter->driving().speed(), c.speed, 1e-3f);
        GunVehicle* blade = Mount(c.asset, {0, 1, 2}, BladeInFront());
        const float energy = shooter->stats().energy();
        GameObject* target = Target({0, 1, 3.5f}, 100000);
        const int base = static_cast<int>(blade->entry().damage);
        std::vector<std::pair<float, int>> hits;  // time, damage
        int hp = targetBlock->blockHP;
        const float start = Time::time;
        while (Time::time - start < 6.6f) {
            world.RunFrames(1);
            if (targetBlock->blockHP != hp) hits.emplace_back(Time::time - start, hp - targetBlock->blockHP);
            hp = targetBlock->blockHP;
        }
        ASSERT_GT(hits.size(), 10u);
        EXPECT_EQ(hits[0].second, base + c.bonus);
        float lastBonus = hits[0].first;
        int bonuses = 1;
        for (size_t i = 1; i < hits.size(); ++i) {
            if (hits[i].second == base) continue;
            EXPECT_EQ(hits[i].second, base + c.bonus) << "at " << hits[i].first;
            if (c.bonus == 0) continue;
            EXPECT_GE(hits[i].first - lastBonus, 3.0f - 0.05f);
            lastBonus = hits[i].first;
            ++bonuses;
        }
        if (c.bonus > 0) {
            EXPECT_EQ(bonuses, 3);  // at 0, about 3 and about 6 seconds
        }
        // Hits come at the fire rate: about a quarter second apart for the saw.
        EXPECT_NEAR(hits[1].first - hits[0].first, 1.0f / blade->entry().fireRate, 0.05f);
        EXPECT_EQ(static_cast<float>(shooter->stats().energy()), energy);  // no energy used
        Destroy(blade->gameObject());
        Destroy(target);
        world.RunFrames(1);
    }
}

TEST_F(CloseCombat, BladeSpinsAndHitsNothingOutOfReachOrOffTheVehicleLayer) {
    GunVehicle* blade = Mount("Saw", {0, 1, 2}, BladeInFront());
    GameObject* far = Target({0, 1, 4.6f}, 500);  // face at 3.6: beyond the reach of 1
    const Quaternion before = blade->parts().turn->localRotation();
    world.RunFrames(10);
    EXPECT_EQ(targetBlock->blockHP, 500);
    EXPECT_GT(math::Angle(before, blade->parts().turn->localRotation()), 10.0f);
    Destroy(far);
    GameObject* scenery = Target({0, 1, 3.5f}, 500);
    targetBlock->gameObject()->SetLayer(0);
    world.RunFrames(10);
    EXPECT_EQ(targetBlock->blockHP, 500);
    Destroy(scenery);
}

}  // namespace
