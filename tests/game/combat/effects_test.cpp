// The short-lived effects: the tracer draws itself point by point and goes, the damage number
// rises, fades and goes, and every effect path gives a template with its parts.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/combat/combat_effects.h"
#include "game/combat/effect_paths.h"
#include "game/combat/effect_visuals.h"
#include "game/combat/floating_text.h"
#include "game/combat/grenade_projectile.h"
#include "game/combat/rocket_projectile.h"
#include "game/combat/trail_instance.h"

using namespace engine;
using namespace game;

namespace {

// Instantiates each effect from its registered template, steps the world frame by frame and
// watches what the effect draws and when it goes. Effects remove themselves, so the tests hold
// them through Weak handles, which turn empty once the object is destroyed. The templates must be
// registered before the first load. Lifetimes are checked by stopping shortly before and shortly
// after the expected moment, counted in frames of this length.
constexpr float kFrame = 1.0f / 60.0f;

class EffectsTest : public ::testing::Test {
protected:
    EffectsTest() { RegisterCombatEffects(); }
    // An unknown path gives null instead of an instance, so callers assert on the result before
    // using it.
    static GameObject* Make(const char* path, Transform* parent = nullptr) {
        auto tpl = Resources::Load(path);
        return tpl ? Instantiate(*tpl, parent) : nullptr;
    }
    World world;
};

TEST_F(EffectsTest, TracerDrawsStartThenEndAndRemovesItself) {
    Weak<GameObject> obj = Make(effect_paths::kTrailBullet);
    ASSERT_TRUE(obj);
    auto* tracer = obj->GetComponent<TrailInstance>();
    const Vector3 start{1, 2, 3}, end{1, 2, 33};
    // Calculate only stores the shot. The points follow in later frames, one per frame, which is
    // why the line is still empty right after the call.
    tracer->Calculate(60, start, end);
    EXPECT_EQ(tracer->lr->positionCount(), 0);
    world.Step(kFrame);
    ASSERT_EQ(tracer->lr->positionCount(), 1);
    EXPECT_EQ(tracer->lr->GetPosition(0), start);
    world.Step(kFrame);
    ASSERT_EQ(tracer->lr->positionCount(), 2);
    EXPECT_EQ(tracer->lr->GetPosition(0), start);
    EXPECT_EQ(tracer->lr->GetPosition(1), end);

    // The colour closes a sixth of the gap a frame at 60 fps: alpha is down to one half after
    // four frames, and the tracer goes half a second later.
    world.Step(kFrame);
    EXPECT_FALSE(tracer->removalScheduled());
    world.Step(kFrame);
    EXPECT_TRUE(tracer->removalScheduled());
    EXPECT_LT(tracer->lr->startColor.a, 0.51f) << "the line shows the fade";
    // 0.45 s and then 0.55 s enclose the half second between scheduling and removal.
    world.RunSeconds(0.45f, kFrame);
    EXPECT_TRUE(obj);
    world.RunSeconds(0.1f, kFrame);
    EXPECT_FALSE(obj);
}

TEST_F(EffectsTest, DamageNumberRisesFadesAndRemovesItselfAfterItsClip) {
    GameObject* canvas = GameObject::Create("Canvas");
    // The number is a UI element, so it needs a canvas above it to have a place on the screen.
    canvas->AddComponent<ui::Canvas>();
    Weak<GameObject> obj = Make(effect_paths::kTextPopUpParent, &canvas->transform());
    ASSERT_TRUE(obj);
    auto* number = obj->GetComponent<FloatingText>();
    number->SetText("27");
    number->PlaceAtScreenPoint({400, 300});
    EXPECT_EQ(number->textDamage->text, "27");
    // One frame gives the first animated position, against which the later one is compared.
    world.Step(kFrame);
    const Rect first = ui::ScreenRectOf(number->textDamage->gameObject());
    EXPECT_NEAR(first.Center().x, 400, 1);
    world.RunSeconds(0.8f, kFrame);
    const Rect later = ui::ScreenRectOf(number->textDamage->gameObject());
    // Screen y grows upwards here, so a larger y means higher.
    EXPECT_GT(later.y, first.y + 20) << "rising";
    EXPECT_LT(number->textDamage->color.a, 0.7f) << "fading";
    // Together with the steps above this makes about 0.97 s. The next 0.1 s passes the end of the
    // clip.
    world.RunSeconds(0.15f, kFrame);
    EXPECT_TRUE(obj);
    world.RunSeconds(0.1f, kFrame);
    EXPECT_FALSE(obj) << "gone when its 1 s clip has played";
}

TEST_F(EffectsTest, EveryEffectPathBuildsItsParts) {
    GameObject* rocket = Make(effect_paths::kRocket);
    ASSERT_TRUE(rocket);
    auto* r = rocket->GetComponent<RocketProjectile>();
    ASSERT_TRUE(r);
    // The type name is compared letter for letter, so a change to its spelling fails here.
    EXPECT_EQ(r->TypeName(), "Rrojectile");
    EXPECT_TRUE(r->rocketMesh && r->trail && r->explosion);
    EXPECT_FALSE(r->explosion->activeSelf()) << "the explosion waits to be shown";

    GameObject* grenade = Make(effect_paths::kGrenade);
    ASSERT_TRUE(grenade);
    auto* g = grenade->GetComponent<GrenadeProjectile>();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->TypeName(), "Grenage");
    EXPECT_TRUE(g->body());
    EXPECT_FALSE(g->grenadeMesh.empty());

    // Sparks burst where they were put, not where the template was built.
    GameObject* sparks = Make(effect_paths::kSparkles);
    ASSERT_TRUE(sparks);
    // Moved before the first step, because the burst starts in that step and takes the position
    // the object has then.
    sparks->transform().SetPosition({5, 1, 0});
    world.Step(kFrame);
    auto* ps = sparks->GetComponent<ParticleSystem>();
    ASSERT_TRUE(ps);
    // The particle read below exists only if the burst has happened.
    ASSERT_GT(ps->particleCount(), 0);
    EXPECT_NEAR(ps->particles()[0].position.x, 5, 1);

    EXPECT_TRUE(Make(effect_paths::kTrailBullet));
    EXPECT_TRUE(Make(effect_paths::kTextPopUpParent));
}

TEST_F(EffectsTest, MuzzleFlashWaitsForTheShot) {
    GameObject* muzzle = GameObject::Create("pointSpawnBullets");
    ParticleSystem* flash = BuildMuzzleFlash(&muzzle->transform());
    // A step without Play must emit nothing, or a vehicle would flash as soon as it is built.
    world.Step(kFrame);
    EXPECT_EQ(flash->particleCount(), 0);
    flash->Play();
    // Play emits at once, without waiting for a frame.
    EXPECT_GT(flash->particleCount(), 0);
    world.RunSeconds(0.3f, kFrame);
    EXPECT_EQ(flash->particleCount(), 0) << "a flash, not a flame";
}

TEST_F(EffectsTest, ExplosionFlashesAndBurstsEachTimeItIsShown) {
    GameObject* grenade = GameObject::Create("Grenade");
    // With this roll the parent's up points below the horizon, so an explosion that simply
    // followed its parent would burst downwards.
    grenade->transform().SetRotation(math::Euler(0, 0, 130));  // landed upside down
    GameObject* explosion = BuildExplosion(&grenade->transform(), 1.0f);
    auto* effect = explosion->GetComponent<ExplosionEffect>();
    // The second round shows that activation restarts the effect, so the same object can be shown
    // again.
    for (int shown = 0; shown < 2; ++shown) {
        SCOPED_TRACE(shown);
        explosion->SetActive(true);
        world.Step(kFrame);
        EXPECT_TRUE(effect->flash->activeSelf());
        int particles = 0;
        // The burst is spread over several particle systems, so their counts are added up.
        for (auto* ps : explosion->GetComponentsInChildren<ParticleSystem>())
            particles += ps->particleCount();
        EXPECT_GT(particles, 50);
        EXPECT_GT(explosion->transform().up().y, 0.999f) << "bursts upright";
        world.RunSeconds(0.5f, kFrame);
        EXPECT_FALSE(effect->flash->activeSelf()) << "the flash is over";
        // Switched off so that the next round activates it anew. Activating an object that is
        // already active would trigger nothing.
        explosion->SetActive(false);
    }
}

}  // namespace
