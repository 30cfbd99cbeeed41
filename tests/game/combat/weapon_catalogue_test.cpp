// Every weapon block of the catalogue arrives armed: one kind, figures that fire, its turret
// parts, a muzzle flash that emits, and a shot sound the synthesiser makes.
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "game/combat/gun_vehicle.h"
#include "game/core/block_catalog.h"
#include "game/services/sound_synth.h"
#include "game/vehicle/block_template_builder.h"
#include "support/game_test_environment.h"

using namespace engine;
using namespace game;

// Goes through the catalogue by name, passes over blocks without a gun entry, and instantiates the
// rest, so the checks run on a working component and its found parts, not on the definition alone.
TEST(WeaponCatalogue, EveryWeaponBlockHasOneKindFiguresPartsFlashAndSound) {
    GameTestEnvironment env{"bb-weapon-catalogue"};
    World world;
    int weapons = 0;
    for (const std::string& name : BlockCatalog::Names()) {
        auto found = BlockCatalog::Find(name);
        ASSERT_TRUE(found.ok()) << name;
        const auto& def = *found;
        if (!def->gun) continue;
        SCOPED_TRACE(def->assetName);
        ++weapons;
        auto tpl = BlockTemplateBuilder::Load(def->assetName);
        ASSERT_TRUE(tpl);
        GunVehicle* gun = Instantiate(*tpl)->GetComponent<GunVehicle>();
        ASSERT_TRUE(gun);
        // Compares addresses, not values: a component with its own copy of equal figures would
        // fail here.
        EXPECT_EQ(&gun->entry(), &*def->gun) << "the weapon reads the catalogue's own entry";
        EXPECT_GT(gun->entry().fireRate, 0);
        EXPECT_GT(gun->entry().damage, 0);
        EXPECT_TRUE(gun->parts().turn);
        EXPECT_TRUE(gun->parts().muzzle);
        // Close combat is the one kind that must cost no energy and needs no barrel or flash, but
        // it must reach further than 0.5.
        if (gun->kind() == WeaponKind::CloseCombat) {
            EXPECT_GT(gun->entry().lengthRay, 0.5f);
            EXPECT_EQ(gun->entry().powerConsumption, 0);
        } else {
            EXPECT_TRUE(gun->parts().barrel);
            EXPECT_GT(gun->entry().powerConsumption, 0);
            ASSERT_FALSE(gun->parts().flashes.empty());
            for (ParticleSystem* flash : gun->parts().flashes) {
                ParticleSettings known;
                EXPECT_TRUE(ParticleSystem::FindPreset(flash->preset, known)) << flash->preset;
                // A flash may emit by burst alone or by rate alone, so the sum is checked; it
                // fails when both are zero.
                EXPECT_GT(flash->settings.burstCount + flash->settings.rateOverTime, 0);
            }
        }
        if (gun->kind() == WeaponKind::Machine || gun->kind() == WeaponKind::Sniper) {
            EXPECT_GT(gun->entry().scatter, 0);
        }
        // Rockets leave silently: their sound is the rocket's own.
        if (gun->kind() != WeaponKind::Rocket) {
            EXPECT_TRUE(SoundSynth::Make(gun->entry().sndFire)) << gun->entry().sndFire;
        }
    }
    // Keeps the loop from passing by skipping everything. Adding or removing a weapon block in the
    // catalogue means changing this count.
    EXPECT_EQ(weapons, 6);
}
