/*
 * Checks how a saved record becomes a standing vehicle and what may happen to it afterwards. Most
 * tests write a record, spawn a root that already holds the cabin, let the blocks be added over
 * game time and then read the block list and the figures collected at the end. Others fill the
 * root by hand to test the figures alone, or cut blocks loose to test the connection check. Order
 * matters throughout: the record or string must be in place before assembly starts, and the
 * figures, a dynamic body and saving all wait for a complete vehicle. The garage tests run the
 * same assembly without figures.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "game/combat/gun_vehicle.h"
#include "game/core/vehicle_check.h"
#include "game/core/vehicle_string.h"
#include "game/vehicle/block_damage.h"
#include "game/vehicle/block_template_builder.h"
#include "game/vehicle/mesh_combiner.h"
#include "game/vehicle/networked_vehicle.h"
#include "game/vehicle/wheel_vehicle.h"
#include "vehicle_scene.h"

using namespace vehicle_test;

using namespace game;

namespace {

// Reads in binary so that two snapshots of a file compare byte for byte, with no line ending
// conversion. A file that cannot be opened gives an empty string.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Stands in for the network side of a vehicle. It is a Component so that it can sit on the root,
// and a NetworkedVehicle so that the controller counts as networked. Strengths are kept in the
// order sent; targets are dropped.
class FakeNet : public Component, public NetworkedVehicle {
public:
    std::vector<int32_t> sent;
    void SendCurStrength(int32_t s) override { sent.push_back(s); }
    void SendTarget(const std::string&) override {}
};

// Does not check the index or the object, so use it only for blocks known to be in the list and
// alive.
ConnectionPoint* Block(VehicleController* v, size_t i) {
    return v->blocks().blocks()[i]->GetComponent<ConnectionPoint>();
}

}  // namespace

// ---- Block templates ------------------------------------------------------------------------

TEST_F(VehicleScene, BlockTemplateBuildsTheTreeAndTheBlockComponent) {
    // A template is loaded once and then copied into the world with Instantiate; a failed load
    // tests as false.
    auto tpl = BlockTemplateBuilder::Load("Wheel_ordinary");
    ASSERT_TRUE(tpl);
    GameObject* wheel = Instantiate(*tpl);
    EXPECT_EQ(wheel->name(), "Wheel_ordinary");
    EXPECT_EQ(wheel->layer(), 9);
    auto* cp = wheel->GetComponent<ConnectionPoint>();
    ASSERT_TRUE(cp);
    EXPECT_EQ(cp->typeBlock.blockType, BlockType::Wheel);
    EXPECT_EQ(cp->blockMass, 25);
    EXPECT_EQ(cp->blockHP, 80);
    EXPECT_EQ(cp->meshRenderer.size(), 2u);
    ASSERT_TRUE(cp->correctPos);
    EXPECT_EQ(cp->correctPos->gameObject()->name(), "correctPos");
    auto* w = wheel->GetComponent<WheelVehicle>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->powerWheel, OrdinaryDrive());
    ASSERT_TRUE(w->colliderWheel);
    EXPECT_FALSE(w->colliderWheel->activeSelf());  // turned on by WheelStart
    EXPECT_TRUE(w->fixedJoint);
    EXPECT_TRUE(w->WheelBody());
    EXPECT_EQ(w->colliderWheel->layer(), 9);
    // The physical wheel's looks are off, but its bounds still give the probe offset.
    EXPECT_FALSE(w->colliderWheel->GetComponent<MeshRenderer>()->enabled());

    auto gunTpl = BlockTemplateBuilder::Load("Turret_machine");
    ASSERT_TRUE(gunTpl);
    auto* gun = Instantiate(*gunTpl)->GetComponent<GunVehicle>();
    ASSERT_TRUE(gun);
    EXPECT_EQ(gun->kind(), WeaponKind::Machine);
    EXPECT_TRUE(gun->parts().turn);
    EXPECT_TRUE(gun->parts().muzzle);

    auto cabin = Instantiate(*BlockTemplateBuilder::Load("Cabina"))->GetComponent<ConnectionPoint>();
    EXPECT_EQ(cabin->pointConnection.size(), 24u);
    // One submesh per material of the block's own visible parts.
    auto* mf = cabin->GetComponent<MeshFilter>();
    EXPECT_EQ(mf->mesh->subMeshCount(),
              static_cast<int>(cabin->GetComponent<MeshRenderer>()->materials.size()));
}

// A track's rollers are one mesh, drawn as copies of it; the parts around them keep their own.
TEST_F(VehicleScene, NodesOfOneShapeShareOneMesh) {
    GameObject* track = Instantiate(*BlockTemplateBuilder::Load("Track"));
    // Returns null when the path or its mesh filter is missing. Comparing the raw pointers tells a
    // shared mesh from two equal copies.
    auto meshOf = [track](const char* path) {
        Transform* t = track->transform().Find(path);
        auto* filter = t ? t->gameObject()->GetComponent<MeshFilter>() : nullptr;
        return filter ? filter->mesh.get() : nullptr;
    };
    const Mesh* roller = meshOf("wheelTop/Roller_0");
    ASSERT_TRUE(roller);
    EXPECT_EQ(meshOf("wheelTop/Roller_1"), roller);
    EXPECT_EQ(meshOf("wheelTop/Roller_2"), roller);
    EXPECT_NE(meshOf("wheelTop"), roller);
    EXPECT_NE(meshOf("colliderWheel"), meshOf("wheelTop"));
}

TEST_F(VehicleScene, UnknownOrUnsafeBlockNamesGiveNoTemplate) {
    LogCapture log;
    // None of these is a bare block name with a file behind it: one is unknown, others climb out
    // of the folder, name a subfolder, are absolute or carry the extension.
    for (const char* name : {"Nope", "../Materials/Metal", "Blocks/Cabina", "", "/etc/passwd", "Cabina.json"})
        EXPECT_FALSE(BlockTemplateBuilder::Load(name)) << name;
    // The path starts in an allowed folder and leaves it halfway, so the loader has to look at the
    // whole path and not just its beginning.
    EXPECT_FALSE(Resources::Load("Blocks/../VehicleStart/Vehicle_start"));
    // A plain name still loads, which shows that the refusals above come from the names and not
    // from broken loading.
    EXPECT_TRUE(BlockTemplateBuilder::Load("Cabina"));
}

// ---- Assembly ----------------------------------------------------------------------------------

TEST_F(VehicleScene, StarterVehicleAssemblesIntoTheCabinAndEightBlocks) {
    SaveArrVehicle starter = StarterRecord();
    ASSERT_EQ(starter.totalBlock, 9);
    WriteVehicle(starter);
    Ground();
    VehicleController* v = Spawn();
    ASSERT_TRUE(Assemble(v));

    ASSERT_EQ(v->blocks().blocks().size(), 9u);
    EXPECT_EQ(v->blocks().blocks()[0]->name(), "Cabina");
    EXPECT_EQ(v->blocks().cabin(), Block(v, 0));
    // The cabin is block 0 but has no entry in the record, so block i comes from entry i - 1.
    for (size_t i = 1; i < 9; ++i) {
        EXPECT_EQ(v->blocks().blocks()[i]->name(), starter.nameBlock[i - 1]);
        EXPECT_EQ(Block(v, i)->serialNumber, static_cast<int>(i));
        EXPECT_EQ(v->blocks().blocks()[i]->transform().parent(), v->transform());
    }
    // The figures are worked out a second time from the record alone. The standing vehicle must
    // agree with them, so a change to one calculation has to be made in the other too.
    VehicleFigures f = VehicleCheck::Check(starter, false).figures;
    EXPECT_EQ(v->body()->mass(), static_cast<float>(f.mass));
    EXPECT_EQ(f.mass, 305);
    EXPECT_EQ(static_cast<int>(v->stats().strength()), f.strength);
    EXPECT_EQ(static_cast<int>(v->stats().maxStrength()), f.strength);
    EXPECT_EQ(v->blocks().cabin()->GetBlockHP(), f.strength);  // the cabin carries the whole vehicle
    EXPECT_EQ(static_cast<float>(v->stats().energy()), f.energy);
    EXPECT_EQ(static_cast<float>(v->stats().maxEnergy()), f.energy);
    EXPECT_EQ(static_cast<float>(v->stats().recovery()), f.recovery);
    EXPECT_EQ(v->blocks().wheels().size(), 4u);
    EXPECT_EQ(v->blocks().wheels().size(), 4u);
    EXPECT_EQ(v->stats().drive(), static_cast<float>(f.drive));
    EXPECT_EQ(v->blocks().weapons().size(), 1u);
    EXPECT_EQ(v->stats().rockets(), 0);
    // The body is kinematic until the figures are collected; an assembly that fails leaves it that
    // way.
    EXPECT_FALSE(v->body()->isKinematic());
    EXPECT_EQ(hud->recoveryText, "4/s");
    EXPECT_FALSE(hud->nitroShown);
}

TEST_F(VehicleScene, EntriesToCreateFollowTheRecordKind) {
    // A file record counts the cabin; a string record counts only its entries.
    SaveArrVehicle r;
    // Each entry stands one unit above the one before: EntryCount is read before the append, so
    // the heights run 1.23, 2.23 and so on up to 8.23.
    for (const char* n : {"Block_x1", "Turret_rocket", "Block_x1", "Turret_rocket", "Block_x1", "Block_x1",
                          "Block_x1", "Block_x1"})
        r.Append(n, Vector3(0, 1.23f + static_cast<float>(r.EntryCount()), -0.5f),
                 Quaternion(0.7071068f, 0, 0, -0.7071068f));
    // Eight entries plus the cabin, the way a file record counts.
    r.totalBlock = 9;
    WriteVehicle(r);
    VehicleController* fromFile = Spawn();
    ASSERT_TRUE(Assemble(fromFile));
    EXPECT_EQ(fromFile->blocks().blocks().size(), 9u);
    EXPECT_EQ(fromFile->stats().rockets(), 2);
    EXPECT_EQ(Block(fromFile, 8)->serialNumber, 8);

    SaveArrVehicle three;
    for (int i = 0; i < 3; ++i)
        three.Append("Block_x1", Vector3(0, 1.23f + static_cast<float>(i), -0.5f), math::Identity());
    // Three entries with a total of 3, since a string record leaves the cabin out of its count.
    // Read by the file rule, the same total would create only two blocks.
    three.totalBlock = 3;
    GameObject* root = VehicleRootTemplate::Build();
    auto* fromString = root->GetComponent<VehicleController>();
    // The driver is set before the first frame because its kind decides whether the root reads the
    // player's file or waits for a string.
    fromString->SetDriver(std::make_unique<HeldDriver>(DriverKind::PvpOpponent));
    fromString->assembly().SetVehicleString(VehicleString::Write(three, true));
    world.RunFrames(1);
    // Started by hand, now that the string is in place.
    fromString->assembly().Start();
    ASSERT_TRUE(Assemble(fromString));
    EXPECT_EQ(fromString->blocks().blocks().size(), 4u);  // the cabin and three blocks
}

TEST_F(VehicleScene, BadBlockNameStopsAssemblyKeepingTheBlocksBefore) {
    SaveArrVehicle r;
    r.Append("Block_x1", Vector3(0, 1.23f, -0.5f), math::Identity());
    // The bad name sits between two good ones, so the test sees both sides: what was built before
    // it stays, and what follows is never created.
    r.Append("../../etc/passwd", Vector3(0), math::Identity());
    r.Append("Block_x2", Vector3(0, 1.23f, 0.5f), math::Identity());
    r.totalBlock = 4;
    WriteVehicle(r);
    LogCapture log;
    VehicleController* v = Spawn();
    EXPECT_FALSE(Assemble(v));
    EXPECT_TRUE(v->assembly().failed());
    // The cabin and the first entry; Block_x2 was never reached.
    ASSERT_EQ(v->blocks().blocks().size(), 2u);
    EXPECT_EQ(v->blocks().blocks()[1]->name(), "Block_x1");
    EXPECT_TRUE(v->body()->isKinematic());  // the figures were never collected
    EXPECT_EQ(static_cast<int>(v->stats().strength()), 0);
}

TEST_F(VehicleScene, NoVehicleFileBuildsNothing) {
    VehicleController* v = Spawn();
    EXPECT_FALSE(Assemble(v));
    // The one block is the cabin, which comes with the root and not from a record.
    EXPECT_EQ(v->blocks().blocks().size(), 1u);
}

// Figures over hand-made blocks: the cabin's parameters replaced, plain blocks added.
class VehicleFigures_ : public VehicleScene {
protected:
    // Builds a root whose only block is the cabin and runs one frame, leaving the figures
    // uncollected. For a networked root the fake is added before that frame and kept in net, so
    // the test can read what was sent.
    VehicleController* Root(bool networked = false) {
        GameObject* root = VehicleRootTemplate::Build();
        if (networked) net = root->AddComponent<FakeNet>();
        auto* v = root->GetComponent<VehicleController>();
        // An uploaded opponent's root starts without reading anything.
        v->SetDriver(std::make_unique<HeldDriver>(DriverKind::PvpOpponent));
        world.RunFrames(1);
        return v;
    }
    // Entry 0 of both lists replaces the cabin's own values; each further entry becomes a new
    // block under the root. Both lists need the same length, since masses is read at every index
    // of params. Nothing is summed until the test calls Collect.
    void SetBlocks(VehicleController* v, std::vector<std::vector<ParametersBlock>> params,
                   std::vector<int> masses) {
        Block(v, 0)->parametersBlocks = params[0];
        Block(v, 0)->blockMass = masses[0];
        for (size_t i = 1; i < params.size(); ++i) {
            GameObject* b = GameObject::Create("Block", v->transform());
            auto* cp = b->AddComponent<ConnectionPoint>();
            cp->parametersBlocks = params[i];
            cp->blockMass = masses[i];
            v->blocks().Add(b);
        }
    }
    FakeNet* net = nullptr;
};

TEST_F(VehicleFigures_, StrengthIsAQuarterTruncatedAndCappedOnline) {
    using NP = NameParameter;
    VehicleController* v = Root();
    SetBlocks(v,
              {{{NP::strength, 100}, {NP::max_mass, 1000}}, {{NP::strength, 200}}, {{NP::strength, 50.9f}}},
              {10, 10, 10});
    v->assembly().Collect();
    EXPECT_EQ(static_cast<int>(v->stats().strength()), 87);  // (100 + 200 + 50) / 4 = 87.5
    EXPECT_EQ(v->blocks().cabin()->GetBlockHP(), 87);

    VehicleController* online = Root(true);
    ASSERT_TRUE(online->IsNetworked());
    SetBlocks(online, {{{NP::strength, 2500}}, {{NP::strength, 2500}}}, {10, 10});
    online->assembly().Collect();
    // (2500 + 2500) / 4 = 1250, which the online cap cuts to 1000. The capped value is also the
    // one sent, and it is sent once.
    EXPECT_EQ(static_cast<int>(online->stats().strength()), 1000);
    EXPECT_EQ(net->sent, std::vector<int32_t>{1000});
}

TEST_F(VehicleFigures_, SteeringStrengthFollowsTheLoad) {
    using NP = NameParameter;
    // Steering is 0.05 at full load and rises with the spare capacity: 980 of 1000 leaves 20 and
    // gives 0.07, 950 leaves 50 and gives 0.1. It stops there, as 500 spare also gives 0.1. An
    // overloaded vehicle stays at 0.05.
    struct Case {
        int mass;
        float capacity;
        float steering;
    } cases[] = {{500, 1000, 0.1f}, {1000, 1000, 0.05f}, {980, 1000, 0.07f},
                 {950, 1000, 0.1f}, {2000, 1000, 0.05f}, {300, 0, 0.05f}};
    for (const Case& c : cases) {
        VehicleController* v = Root();
        std::vector<ParametersBlock> cabin{{NP::strength, 100}};
        // A capacity of 0 in the table means that the cabin gets no max_mass parameter at all,
        // which must give the lowest steering and not a division by zero.
        if (c.capacity > 0) cabin.push_back({NP::max_mass, c.capacity});
        SetBlocks(v, {cabin}, {c.mass});
        v->assembly().Collect();
        EXPECT_NEAR(v->stats().steering(), c.steering, 1e-5f) << c.mass << "/" << c.capacity;
        EXPECT_EQ(v->body()->mass(), static_cast<float>(c.mass));
    }
}

TEST_F(VehicleScene, UnpoweredWheelAddsToNeitherWheelList) {
    SaveArrVehicle r;
    r.Append("Wheel_free", {1, -0.266f, 0.5f}, Quaternion(0, 0, 0.7f, 0.7f));
    r.Append("Wheel_ordinary", {-1, -0.266f, 0.5f}, Quaternion(0.7f, -0.7f, 0, 0));
    r.totalBlock = 3;
    WriteVehicle(r);
    VehicleController* v = Spawn();
    ASSERT_TRUE(Assemble(v));
    // The free wheel is a block of the vehicle but not a driven wheel, so only the ordinary one is
    // listed and adds drive.
    EXPECT_EQ(v->blocks().wheels().size(), 1u);
    EXPECT_EQ(v->blocks().wheels().size(), 1u);
    EXPECT_EQ(v->stats().drive(), static_cast<float>(OrdinaryDrive()));
    // Both wheels were started: physical wheel on, block box collider off.
    for (size_t i = 1; i < 3; ++i)
        EXPECT_TRUE(v->blocks().blocks()[i]->GetComponent<WheelVehicle>()->colliderWheel->activeSelf());
}

TEST_F(VehicleScene, SaveRoundsAndTheCabinAloneIsSavedAsACabinOnlyFile) {
    SaveArrVehicle r;
    r.Append("Block_x1", {0.125f, 1.23f, -0.5f}, math::Identity());
    r.totalBlock = 2;
    WriteVehicle(r);
    VehicleController* v = Spawn();
    ASSERT_TRUE(Assemble(v));
    // The block is moved after assembly, so the save has to read where it stands now and not
    // repeat the loaded record.
    v->blocks().blocks()[1]->transform().SetLocalPosition({0.125f, 1.2349f, -0.375f});
    EXPECT_TRUE(v->assembly().Save());
    auto back = data->LoadData();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->totalBlock, 2);
    // Positions are rounded to two decimals, with exact halves going to the even digit: 0.125
    // becomes 0.12, while -0.375 becomes -0.38. Both inputs are exact in binary, so they really
    // are halves.
    EXPECT_EQ(back->posX[0], 0.12f);
    EXPECT_EQ(back->posY[0], 1.23f);
    EXPECT_EQ(back->posZ[0], -0.38f);
    EXPECT_EQ(back->rotW[0], 1.0f);

    // The last block deleted: the file must lose it too, or the next load brings it back.
    v->assembly().ClearToCabin();
    // The removal needs a frame to finish before the blocks are counted and saved.
    world.RunFrames(1);
    EXPECT_EQ(v->blocks().count(), 1u);
    EXPECT_TRUE(v->assembly().Save());
    back = data->LoadData();
    ASSERT_TRUE(back);
    // A total of 1 is the cabin alone. The file is written with empty lists, not skipped.
    EXPECT_EQ(back->totalBlock, 1);
    EXPECT_TRUE(back->nameBlock.empty());
    EXPECT_TRUE(back->posX.empty() && back->rotW.empty());
}

TEST_F(VehicleScene, ReloadCancelsTheRunningAssemblyAndNothingSavesAHalfBuiltVehicle) {
    WriteVehicle(StarterRecord());
    // Read before the vehicle exists, so that any write during assembly would show as a
    // difference.
    const std::string before = ReadAll(data->GetFilepath());
    VehicleController* v = Spawn();
    world.RunSeconds(0.13f);  // a few blocks stand, the rest are still to come
    ASSERT_TRUE(v->assembly().assembling());
    ASSERT_GT(v->blocks().count(), 1u);
    ASSERT_LT(v->blocks().count(), 9u);
    EXPECT_FALSE(v->assembly().Save());  // half built: the file stays as it is
    EXPECT_EQ(ReadAll(data->GetFilepath()), before);

    // The second reload comes 0.05 s after the first and so interrupts a run that is itself a
    // restart. Only the last run may finish.
    v->assembly().Reload();
    world.RunSeconds(0.05f);
    v->assembly().Reload();
    ASSERT_TRUE(Assemble(v));
    EXPECT_EQ(v->blocks().count(), 9u);
    int children = 0;  // the cancelled runs left no block behind under the root
    // The root has children that are not blocks, so only those with a ConnectionPoint are counted.
    // Looking at the children and not at the list also finds blocks that a cancelled run created
    // but the list forgot.
    for (Transform* child : v->transform()->children())
        if (child->gameObject()->GetComponent<ConnectionPoint>()) ++children;
    EXPECT_EQ(children, 9);
    for (size_t i = 1; i < 9; ++i) EXPECT_EQ(Block(v, i)->serialNumber, static_cast<int>(i));
}

TEST_F(VehicleScene, RunningCheckBreaksOffWhatNoLongerHangsOnTheCabin) {
    // Cabin <- Block_x2 (rear) <- Block_x1 on the Block_x2's far end; a wheel on the cabin.
    SaveArrVehicle starter = StarterRecord();
    WriteVehicle(starter);
    Ground();
    VehicleController* v = Spawn();
    ASSERT_TRUE(Assemble(v));
    world.RunFrames(5);
    // Everything hangs on the cabin: nothing breaks.
    v->breakage().CheckLinksToCabin();
    // A check takes game time, about a second, and does not finish within the call. That is why
    // the test waits 1.2 s before reading its result.
    EXPECT_TRUE(v->breakage().linkCheckRunning());
    v->breakage().CheckLinksToCabin();  // a second request while one runs does nothing
    world.RunSeconds(1.2f);
    EXPECT_FALSE(v->breakage().linkCheckRunning());
    for (size_t i = 1; i < v->blocks().blocks().size(); ++i) EXPECT_GT(Block(v, i)->GetBlockHP(), 0) << i;

    // Take away the left Block_x2 (entry 3): the rear left wheel on its side loses the cabin;
    // the Block_x1 on top of it also touches the cabin's rear face, so it and its turret stay.
    std::vector<Weak<GameObject>> blocks = v->blocks().blocks();
    // The block is only unparented and its HP is left alone, so nothing reports the loss and the
    // check itself has to find it.
    blocks[3]->transform().SetParent(nullptr);
    v->breakage().CheckLinksToCabin();
    world.RunSeconds(4);  // every break-off starts another check; let them settle
    EXPECT_FALSE(v->breakage().linkCheckRunning());
    for (size_t i = 1; i < blocks.size(); ++i) {
        if (i == 3) continue;
        ConnectionPoint* cp = blocks[i]->GetComponent<ConnectionPoint>();
        // Block 6 is the rear left wheel, the only one that reached the cabin through block 3.
        const bool expectLost = i == 6;
        EXPECT_EQ(cp->GetBlockHP() <= 0, expectLost) << blocks[i]->name() << " #" << i;
        EXPECT_EQ(cp->transform()->parent() == nullptr, expectLost) << i;
        // The marks of one check must be cleared when it ends, or the next would take blocks for
        // linked that no longer are.
        EXPECT_FALSE(cp->checkLinkBlock);
    }
    // Nine blocks less the one taken away and the wheel that fell off.
    EXPECT_EQ(v->blocks().blocks().size(), 7u);  // the taken block was unmarked too: strength 0, dropped
}

TEST_F(VehicleScene, LastBlockLostDestroysTheCabin) {
    SaveArrVehicle r;
    r.Append("Block_x1", {0, 1.23f, -0.5f}, math::Identity());
    r.totalBlock = 2;
    WriteVehicle(r);
    Ground();
    VehicleController* v = Spawn();
    ASSERT_TRUE(Assemble(v));
    // Setting the HP starts no break-off by itself, so the follow-up is called by hand.
    SetBlockHP(*Block(v, 1), 0);
    v->breakage().AfterBlockBrokeOff(false);
    // The follow-up works after a short delay, so the cabin is read 0.2 s later. With no other
    // block left, its HP has to be zero or less.
    world.RunSeconds(0.2f);
    EXPECT_LE(v->blocks().cabin()->GetBlockHP(), 0);
}

// ---- The garage -------------------------------------------------------------------------------

class GarageVehicle : public VehicleScene {
protected:
    // Replaces the base SetUp, so the scene is built once, as a garage.
    void SetUp() override { Build(true); }
};

TEST_F(GarageVehicle, AssemblesWithoutFiguresAndHidesTheGarageButtonMeanwhile) {
    WriteVehicle(StarterRecord());
    VehicleController* v = Spawn();
    // After two frames the blocks are still being added, so the button has to be hidden; a second
    // later the nine blocks stand and it is back.
    world.RunFrames(2);
    EXPECT_TRUE(v->InGarage());
    EXPECT_FALSE(menu->garageButtonShown);
    world.RunSeconds(1);
    EXPECT_TRUE(menu->garageButtonShown);
    EXPECT_EQ(v->blocks().blocks().size(), 9u);
    EXPECT_FALSE(v->assembly().figuresReady());  // no figures in the garage
    EXPECT_TRUE(v->body()->isKinematic());
    // Sets the marker's target from the blocks as they stand. The height stays at 0 although the
    // blocks have heights of their own.
    v->centreMarker().Update(v->blocks());
    EXPECT_EQ(v->centreMarker().target().y, 0.0f);
    EXPECT_LT(v->centreMarker().target().z, 0.0f);  // the starter vehicle reaches back from the cabin
    // The marker glides toward it at 2 units a second.
    Vector3 start = v->centreMarker().marker()->position();
    world.RunFrames(6);
    // Six frames of 1/60 s at 2 units a second make 0.2 units, or less if the target is nearer,
    // since the marker stops there. The tolerance is a little over half a frame's travel.
    EXPECT_NEAR(math::Distance(start, v->centreMarker().marker()->position()),
                std::min(0.2f, math::Distance(start, v->centreMarker().target())), 0.02f);
    // The garage never runs the connection check.
    v->breakage().CheckLinksToCabin();
    EXPECT_FALSE(v->breakage().linkCheckRunning());
}

// A big vehicle stands in the same game time at any frame rate: one block per interval,
// as many in a frame as are due, and its figures once at the end.
TEST_F(GarageVehicle, AFiveHundredBlockVehicleIsWholeWithinFiveAndAHalfSecondsAtAnyFrameRate) {
    SaveArrVehicle big;
    // Fills a grid ten wide and ten deep, layer by layer, so that no two blocks share a place.
    // Entry 123 stands at x = 3 - 5 = -2, y = 1, z = 2 + 1 = 3. With the cabin, the 499 entries
    // make 500.
    for (int i = 0; i < 499; ++i)
        big.Append("Block_x1",
                   {static_cast<float>(i % 10 - 5), static_cast<float>(i / 100),
                    static_cast<float>(i / 10 % 10 + 1)},
                   math::Identity());
    big.totalBlock = 500;
    WriteVehicle(big);
    // At about 0.01 s a block, a frame at 30 fps owes around three blocks, while some frames at
    // 144 fps owe none. Time left over has to carry into the next frame, or the total would depend
    // on the frame rate.
    for (const float fps : {30.0f, 60.0f, 144.0f}) {
        SCOPED_TRACE(fps);
        VehicleController* v = Spawn();
        const float start = Time::time;
        // The 8 s limit ends the loop if assembly never completes, so the test fails on the state
        // and does not hang.
        while (v->assembly().state() != VehicleAssembly::State::Complete && Time::time - start < 8)
            world.Step(1.0f / fps);
        EXPECT_EQ(v->assembly().state(), VehicleAssembly::State::Complete);
        EXPECT_LE(Time::time - start, 5.5f);
        EXPECT_GE(Time::time - start, 4.9f) << "one block per interval, not all at once";
        EXPECT_EQ(v->blocks().count(), 500u);
        // The finished vehicle is removed, with a frame for that to take effect, so that each
        // frame rate starts without the last one's 500 blocks.
        Destroy(v->gameObject());
        world.RunFrames(1);
    }
}
