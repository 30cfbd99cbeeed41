// Timed removal of effects, both the one-off and the pooled kind.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/vehicle/destructible_object.h"

using namespace engine;

using namespace game;

namespace {

TEST(DestObjTest, OneOffEffectIsDestroyedAfterItsTimer) {
    World world;
    GameObject* fx = GameObject::Create("Explosion");
    Weak<GameObject> alive(fx);
    fx->AddComponent<DestructibleObject>();  // 1 s, destroy
    world.RunSeconds(0.9f);
    EXPECT_TRUE(alive);
    world.RunSeconds(0.2f);
    EXPECT_FALSE(alive);
}

TEST(DestObjTest, PooledEffectSwitchesOffAfterEachEnabling) {
    World world;
    GameObject* fx = GameObject::Create("Sparks");
    fx->AddComponent<DestructibleObject>(2.0f, false);
    world.RunSeconds(1.9f);
    EXPECT_TRUE(fx->activeSelf());
    world.RunSeconds(0.2f);
    EXPECT_FALSE(fx->activeSelf()) << "off 2 s after the first enabling";

    world.RunSeconds(3.0f);
    fx->SetActive(true);  // reused from the pool
    world.RunSeconds(1.9f);
    EXPECT_TRUE(fx->activeSelf());
    world.RunSeconds(0.2f);
    EXPECT_FALSE(fx->activeSelf()) << "off 2 s after the second enabling";
    EXPECT_FALSE(fx->IsPendingDestroy()) << "a pooled effect is never destroyed";

    // Switched off early and on again: the old timer is gone, a new one runs in full.
    fx->SetActive(true);
    world.RunSeconds(1.0f);
    fx->SetActive(false);
    fx->SetActive(true);
    world.RunSeconds(1.5f);
    EXPECT_TRUE(fx->activeSelf());
    world.RunSeconds(0.6f);
    EXPECT_FALSE(fx->activeSelf());
}

}  // namespace
