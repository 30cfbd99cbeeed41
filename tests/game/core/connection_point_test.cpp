/*
 * Runs ConnectionPoint inside a World and checks what it takes from a definition, how hits change
 * its strength, and how it finds its vehicle, HUD and network object. It reaches those through the
 * callbacks in BlockLinks, which the fixture fills with lambdas over small fake components.
 * Creation sets strength at once, start-up follows with the first frame, and a routine finishes
 * about a second later, so the tests run the world for different times to see the states between.
 * The fixture's server flag and hud choose the situation and must be set before the world runs.
 */
#include "game/core/connection_point.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/block_catalog.h"
#include "game/core/damage_data.h"
#include "game/vehicle/block_damage.h"

using namespace game;

namespace {

// Stand-ins for the HUD, the vehicle root and the networked vehicle, which other
// subsystems provide.
struct FakeHud : engine::Component {
    engine::Weak<engine::Component> playerVehicle;
};
struct FakeVehicle : engine::Component {
    engine::Weak<engine::Component> sync;
};
struct FakeSync : engine::Component {
    bool authority = false;
};

class BlockComponent : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(BB_SOURCE_DIR "/assets");
        BlockLinks::Reset();
        BlockLinks& l = BlockLinks::Get();
        l.syncVehicleOf = [](engine::GameObject& o) { return BlockLinks::Ref(o.GetComponent<FakeSync>()); };
        // The cast holds because the sync callbacks here hand out nothing but FakeSync; the
        // vehicle and HUD callbacks rely on the same pairing.
        l.hasAuthority = [](engine::Component& s) { return static_cast<FakeSync&>(s).authority; };
        // Read through the fixture at call time, so a test can still change server or hud after
        // SetUp.
        l.isServer = [this] { return server; };
        l.battleHud = [this] { return BlockLinks::Ref(hud.get()); };
        l.hudPlayerVehicle = [](engine::Component& h) { return static_cast<FakeHud&>(h).playerVehicle; };
        l.hudMetalHits = [this](engine::Component&) { return hits; };
        l.vehicleOf = [](engine::GameObject& o) { return BlockLinks::Ref(o.GetComponent<FakeVehicle>()); };
        l.syncOfVehicle = [](engine::Component& v) { return static_cast<FakeVehicle&>(v).sync; };
        hits = {engine::AudioClip::Create("metal1", 0.2f)};
    }
    // The callbacks hold a pointer to this fixture, so they must be gone before it is destroyed.
    void TearDown() override { BlockLinks::Reset(); }

    // A block under a vehicle root, the way assembly places it.
    ConnectionPoint* Block(engine::GameObject* root, float strength = 150.7f) {
        auto* obj = engine::GameObject::Create("Block_x1", root ? &root->transform() : nullptr);
        auto* cp = obj->AddComponent<ConnectionPoint>();
        cp->parametersBlocks = {{NameParameter::strength, strength}};
        return cp;
    }

    // Declared before the weak references, so it is destroyed after them.
    engine::World world;
    // Left empty it stands for the garage; a test that needs a battle creates one.
    engine::Weak<FakeHud> hud;
    bool server = false;
    std::vector<engine::AudioClipPtr> hits;
};

TEST_F(BlockComponent, CreatedFromTheCatalogueWithStrengthTruncated) {
    auto def = *BlockCatalog::Find("Block_x2");
    auto* obj = engine::GameObject::Create("Block_x2");
    // The nodes must exist before the component is added, because its constructor receives only
    // their names and has to find them below the object.
    for (const std::string& path : def->pointConnection) engine::GameObject::Create(path, &obj->transform());
    engine::GameObject::Create("correctPos", &obj->transform());
    obj->AddComponent<engine::MeshRenderer>(std::vector{std::make_shared<engine::Material>("Metal_grey")});
    auto* cp = obj->AddComponent<ConnectionPoint>(def);
    EXPECT_EQ(cp->blockHP, 200);
    EXPECT_EQ(cp->GetBlockHP(), 200);
    EXPECT_EQ(cp->GetPriceBlock(), def->priceBlock);
    EXPECT_EQ(cp->typeBlock.blockType, BlockType::Block);
    EXPECT_EQ(cp->pointConnection.size(), def->pointConnection.size());
    ASSERT_NE(cp->correctPos, nullptr);
    EXPECT_EQ(cp->meshRenderer.size(), 1u);
    // Still empty here, because the materials are copied at start-up, not at creation.
    EXPECT_TRUE(cp->ownMaterials.empty());
    EXPECT_EQ(cp->limRot, engine::Vector3(999, 999, 999));

    auto fresh = engine::GameObject::Create("x")->AddComponent<ConnectionPoint>();
    EXPECT_EQ(fresh->limRot, engine::Vector3(999, 999, 999));
    EXPECT_EQ(fresh->blockHP, 0);

    // Start-up keeps a copy of the renderer's own materials; a later tint leaves it alone.
    world.RunFrames(1);
    ASSERT_EQ(cp->ownMaterials.size(), 1u);
    obj->GetComponent<engine::MeshRenderer>()->SetMaterial(std::make_shared<engine::Material>("TranspRed"));
    // SetMaterial gives the renderer another material and does not repaint the old one, so the
    // copy still refers to Metal_grey.
    EXPECT_EQ(cp->ownMaterials[0][0]->name, "Metal_grey");
}

// 0.9 becomes 0 because the fraction is cut, not rounded. 2147483648 is one above INT32_MAX and
// exact as a float, so it is the first value that has to saturate. NaN has no nearest int and is
// mapped to 0.
TEST_F(BlockComponent, StrengthOfTheFirstParameterTruncatedAtCreation) {
    // Values no int holds saturate instead of wrapping to a negative strength.
    for (auto [value, hp] : {std::pair{150.7f, 150},
                             {30.0f, 30},
                             {0.9f, 0},
                             {3e38f, INT32_MAX},
                             {2147483648.0f, INT32_MAX},
                             {-3e38f, INT32_MIN},
                             {std::nanf(""), 0}}) {
        auto* obj = engine::GameObject::Create("b");
        ParametersBlock p{NameParameter::strength, value};
        auto def = std::make_shared<BlockDefinition>();
        // The second parameter is there to show that it has no influence on strength.
        def->parametersBlocks = {p, {NameParameter::max_mass, 500}};
        EXPECT_EQ(obj->AddComponent<ConnectionPoint>(def)->blockHP, hp) << value;
        // The definition and the live component must convert alike, or the catalogue would show a
        // strength the block does not have.
        EXPECT_EQ(def->StartStrength(), hp) << value;
    }
}

// A hit of any size, a peer's included, moves strength without wrapping past the int range.
TEST_F(BlockComponent, HitsOfAnySizeNeverWrapTheStrength) {
    ConnectionPoint* cp = Block(nullptr);
    world.RunFrames(1);
    SetBlockHP(*cp, 150);
    // Negative damage adds strength: 150 + 2147483648 is 2147483798, above INT32_MAX, so the
    // result stops at 2147483647. The second hit starts from that maximum and must stay there.
    DamageBlockClient(*cp, INT32_MIN);
    EXPECT_EQ(cp->blockHP, INT32_MAX);
    ApplyDamage(*cp, {INT32_MIN});
    EXPECT_EQ(cp->blockHP, INT32_MAX);
}

TEST_F(BlockComponent, InTheGarageNoRoutineAndNoHitSound) {
    auto* root = engine::GameObject::Create("Vehicle");
    auto* vehicle = root->AddComponent<FakeVehicle>();
    root->AddComponent<engine::AudioSource>();
    ConnectionPoint* cp = Block(root);
    // Set beforehand so that the later check proves start-up cleared it.
    cp->checkLinkBlock = true;
    // Twice the routine's delay, so the missing sound cannot be a matter of looking too early.
    world.RunSeconds(2);
    EXPECT_FALSE(cp->checkLinkBlock);
    EXPECT_EQ(cp->vehicle.get(), vehicle);
    EXPECT_FALSE(cp->netController);
    EXPECT_FALSE(cp->myAudio);
    EXPECT_TRUE(cp->sndMetalHit.empty());
}

TEST_F(BlockComponent, InBattleTakesTheRootsSoundAfterOneSecond) {
    hud = engine::GameObject::Create("Canvas")->AddComponent<FakeHud>();
    auto* root = engine::GameObject::Create("Vehicle");
    root->AddComponent<FakeVehicle>();
    auto* source = root->AddComponent<engine::AudioSource>();
    ConnectionPoint* cp = Block(root);
    // The two runs, 0.9 and then 1.1 seconds in total, bracket the one-second delay with some
    // slack for frame steps.
    world.RunSeconds(0.9f);
    EXPECT_FALSE(cp->myAudio);
    world.RunSeconds(0.2f);
    EXPECT_EQ(cp->myAudio.get(), source);
    EXPECT_EQ(cp->sndMetalHit, hits);
}

TEST_F(BlockComponent, NetworkedBlockOnTheServerSwitchesOff) {
    server = true;
    hud = engine::GameObject::Create("Canvas")->AddComponent<FakeHud>();
    auto* root = engine::GameObject::Create("Vehicle 3");
    root->AddComponent<FakeVehicle>();
    // A sync component on the root is what makes the block count as networked; together with the
    // server flag it leads to the switch-off.
    root->AddComponent<FakeSync>();
    ConnectionPoint* cp = Block(root);
    world.RunSeconds(1.5f);
    EXPECT_TRUE(cp->netController);
    EXPECT_FALSE(cp->enabled());
    // Name and vehicle stay unset, so the block switches off without taking them.
    EXPECT_TRUE(cp->nameVehicle.empty());
    EXPECT_FALSE(cp->vehicle);
}

TEST_F(BlockComponent, NetworkedBlockOnAClientReportsThroughThePlayersVehicleButBelongsToItsOwn) {
    auto* player = engine::GameObject::Create("Vehicle 1");
    auto* playerVehicle = player->AddComponent<FakeVehicle>();
    auto* playerSync = player->AddComponent<FakeSync>();
    playerSync->authority = true;
    // The route to the local player runs from the HUD to its vehicle and on to that vehicle's
    // sync, so both links have to be in place.
    playerVehicle->sync = playerSync;
    hud = engine::GameObject::Create("Canvas")->AddComponent<FakeHud>();
    hud->playerVehicle = playerVehicle;

    auto* other = engine::GameObject::Create("Vehicle 7");
    auto* otherVehicle = other->AddComponent<FakeVehicle>();
    other->AddComponent<FakeSync>();  // driven by another client
    ConnectionPoint* remote = Block(other);
    ConnectionPoint* own = Block(player);
    world.RunFrames(1);
    EXPECT_TRUE(remote->netController);
    // The difference lies in authority: the sync above this block has none here, while the
    // player's own has it.
    EXPECT_TRUE(remote->isClient);
    EXPECT_FALSE(own->isClient);
    EXPECT_EQ(remote->nameVehicle, "Vehicle 7");
    // What breaks off the copy is checked on the copy, not on the player's vehicle.
    EXPECT_EQ(remote->vehicle.get(), otherVehicle);
    EXPECT_EQ(own->vehicle.get(), playerVehicle);
    EXPECT_FALSE(remote->syncVehicleLocalPlayer);  // set by the routine, once the HUD knows the player
    world.RunSeconds(1.1f);
    EXPECT_EQ(remote->vehicle.get(), otherVehicle);
    EXPECT_EQ(remote->syncVehicleLocalPlayer.get(), playerSync);
    EXPECT_TRUE(remote->enabled());
}

TEST_F(BlockComponent, WithNoAnswersFilledInABlockStartsAsOffline) {
    // Removes the callbacks SetUp installed, so start-up and the routine have to cope with empty
    // ones.
    BlockLinks::Reset();
    auto* root = engine::GameObject::Create("Vehicle");
    ConnectionPoint* cp = Block(root);
    world.RunSeconds(1.5f);
    EXPECT_FALSE(cp->netController);
    EXPECT_FALSE(cp->vehicle);
    EXPECT_TRUE(cp->enabled());
}

}  // namespace
