/*
 * Checks that block definitions read from JSON are complete, bounded and the same for concurrent
 * readers. A test reaches a definition in one of two ways: BlockCatalog looks a name up under the
 * resource root and keeps what it loaded, while BlockDefinitionReader takes a name and a text, so
 * a good file can be damaged in memory. Resource root and cache are process-wide, so the fixture
 * sets the first and clears the second, and tests that move to a temporary folder write its files
 * before looking anything up there. Refusals arrive as results whose error names file and field,
 * and the tests match on that wording.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "engine/core/resources.h"
#include "game/core/block_catalog.h"
#include "game/core/block_definition_reader.h"
#include "game/core/block_limits.h"
#include "game/core/save_arr_vehicle.h"
#include "game/core/vehicle_check.h"

using namespace game;

namespace {

// The box is taken as axis-aligned, and the comparison is strict, so a point exactly on a face
// counts as outside. With centre 0 and size 1 along x, 0.49 is inside and 0.5 is not.
bool InsideBox(const ColliderDef& c, engine::Vector3 p) {
    engine::Vector3 d = glm::abs(p - c.center);
    return d.x < c.size.x / 2 && d.y < c.size.y / 2 && d.z < c.size.z / 2;
}
// Looks at boxes on the root node alone: other shapes and colliders on child nodes do not count.
// With no root box the answer is false.
bool InsideAny(const BlockDefinition& def, engine::Vector3 p) {
    for (const ColliderDef& c : def.root.colliders)
        if (c.shape == ColliderDef::Shape::Box && InsideBox(c, p)) return true;
    return false;
}

class BlockCatalogue : public ::testing::Test {
protected:
    // Block_x1 also exists in the temporary folders used below, so a definition cached from one
    // root must not answer for another.
    void SetUp() override {
        engine::Resources::SetRoot(BB_SOURCE_DIR "/assets");
        BlockCatalog::ClearCache();
    }
};

TEST_F(BlockCatalogue, EveryFileLoadsWithStrengthFirstAndPointsOnItsFaces) {
    std::vector<std::string> names = BlockCatalog::Names();
    // Keeps an empty or wrong folder from passing, since the loop would then have nothing to
    // check.
    ASSERT_GE(names.size(), 16u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        auto def = BlockCatalog::Find(name);
        ASSERT_TRUE(def.ok()) << def.error();
        // The first star opens the result, the second follows the pointer it holds; the assertion
        // above has to come first.
        const BlockDefinition& d = **def;
        EXPECT_EQ(d.assetName, name);
        ASSERT_FALSE(d.parametersBlocks.empty());
        EXPECT_EQ(d.parametersBlocks[0].parameterName, NameParameter::strength);
        EXPECT_EQ(d.layer, 9);
        // Both lists are walked with one index below, so their lengths have to agree before the
        // loop starts.
        ASSERT_EQ(d.ConnectionPoses().size(), d.pointConnection.size());
        // A point sits on the surface: just inside along its +X, just outside along its -X.
        for (size_t i = 0; i < d.pointConnection.size(); ++i) {
            Pose p = d.ConnectionPoses()[i];
            // The point's own -X is the outward direction. Unrotated at x = -0.5 on a unit box
            // centred at 0, the probes fall at -0.49, inside, and -0.51, outside. The outer probe
            // also fails if a neighbouring root box covers the point, which would leave it buried.
            engine::Vector3 out = p.rotation * engine::Vector3(-1, 0, 0);
            EXPECT_TRUE(InsideAny(d, p.position - out * 0.01f)) << d.pointConnection[i];
            EXPECT_FALSE(InsideAny(d, p.position + out * 0.01f)) << d.pointConnection[i];
        }
        // A block with points hangs by one at its origin, so the running connection test
        // (points near points) finds it.
        if (d.typeBlock.blockType != BlockType::Cabina && !d.pointConnection.empty()) {
            bool atOrigin = false;
            for (const Pose& p : d.ConnectionPoses()) atOrigin = atOrigin || glm::length(p.position) < 1e-4f;
            EXPECT_TRUE(atOrigin);
        }
        // The pose itself does not matter here; the check is that the name in correctPos resolves
        // to a node.
        EXPECT_TRUE(d.NodePose(d.correctPos));
    }
}

// A first pass over the catalogue collects kinds, weapon names and strengths, and the comparisons
// follow once the sets are complete.
TEST_F(BlockCatalogue, CoversEveryKindWeaponAndTheNamesTheGameUses) {
    std::set<BlockType> kinds;
    std::set<std::string> weapons;
    // Starting from 0 makes a catalogue without a cabin fail the later comparison, because 0 is
    // not greater than the strongest other block, whose value is 0 or more.
    int cabinStrength = 0, strongestOther = 0;
    for (const std::string& name : BlockCatalog::Names()) {
        auto d = *BlockCatalog::Find(name);
        kinds.insert(d->typeBlock.blockType);
        if (d->gun) {
            const GunDef& g = *d->gun;
            weapons.insert(std::string(WeaponKindName(g.kind)));
        }
        if (d->wheel) {
            // A tracked wheel may leave its wheel mesh empty; an ordinary one must name it.
            EXPECT_TRUE(d->wheel->TRACK || !d->wheel->meshWheel.empty());
        }
        if (d->typeBlock.blockType == BlockType::Cabina)
            cabinStrength = d->StartStrength();
        else
            strongestOther = std::max(strongestOther, d->StartStrength());
    }
    // The set drops duplicates, so equal sizes mean that each kind occurs at least once.
    EXPECT_EQ(kinds.size(), static_cast<size_t>(kBlockTypeCount));
    // Compared as whole sets, so a new weapon name fails here just as a lost one does, and this
    // list has to grow with the catalogue.
    EXPECT_EQ(weapons, (std::set<std::string>{"Machine", "Sniper", "Rocket", "Grenade", "CloseCombat"}));
    EXPECT_GT(cabinStrength, strongestOther);
    for (const char* name :
         {"Cabina", "Block_x1", "Block_x2", "Block_x3", "Wheel_ordinary", "Turret_machine", "Turret_rocket"})
        EXPECT_TRUE(BlockCatalog::Has(name)) << name;
    EXPECT_TRUE((*BlockCatalog::Find("Turret_rocket"))->gun->kind == WeaponKind::Rocket);
    bool unpowered = false, track = false;
    for (const std::string& name : BlockCatalog::Names()) {
        auto d = *BlockCatalog::Find(name);
        if (d->wheel && d->wheel->powerWheel == 0) unpowered = true;
        if (d->wheel && d->wheel->TRACK) track = d->wheel->powerWheel > 0;
    }
    EXPECT_TRUE(unpowered);
    EXPECT_TRUE(track);
}

TEST_F(BlockCatalogue, NamesThatAreNotPlainNeverReachTheFileSystem) {
    // A file one folder up that a path-like name would find.
    auto root = std::filesystem::temp_directory_path() / "vehicledata_catalogue";
    // Leftovers of an interrupted run have to go first: copy_file reports an error when its target
    // already exists.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "blocks");
    std::filesystem::copy_file(BB_SOURCE_DIR "/assets/blocks/Block_x1.json", root / "x.json");
    std::filesystem::copy_file(BB_SOURCE_DIR "/assets/blocks/Block_x1.json",
                               root / "blocks" / "Block_x1.json");
    // Nothing has been looked up since SetUp cleared the cache, so what is found from here on
    // comes from this folder.
    engine::Resources::SetRoot(root);
    for (const char* name :
         {"../x", "Blocks/x", "x/..", "", "Block x1", "Block_x1.json", "/etc/passwd", "Block_x1\n"}) {
        auto r = BlockCatalog::Find(name);
        EXPECT_FALSE(r.ok()) << name;
        // The reason matters as much as the refusal: it tells a name rejected for its spelling
        // from a well-formed name whose file is absent.
        EXPECT_NE(r.error().find("not a block name"), std::string::npos) << name;
    }
    EXPECT_TRUE(BlockCatalog::Find("Block_x1").ok());
    EXPECT_FALSE(BlockCatalog::Find("Cabina").ok());  // not in this folder
    // The list holds bare names without the extension and leaves out x.json, which lies one folder
    // above blocks.
    EXPECT_EQ(BlockCatalog::Names(), std::vector<std::string>{"Block_x1"});
    std::filesystem::remove_all(root);
}

// Each broken copy of a good file is refused with the file and the field in the reason.
TEST_F(BlockCatalogue, ReaderNamesFileAndField) {
    std::ifstream in(BB_SOURCE_DIR "/assets/blocks/Block_x1.json");
    nlohmann::json good = nlohmann::json::parse(in);
    // Without this baseline a case below could be refused for a fault already present in the file
    // instead of the one it introduces.
    ASSERT_TRUE(BlockDefinitionReader::Read("Block_x1", good.dump()).ok());

    // A case pairs one edit with a part of the message it must cause. The edit gets a private
    // copy, so it may change the tree freely.
    struct Case {
        const char* expect;
        std::function<void(nlohmann::json&)> breakIt;
    };
    // The strings are matched literally, index included, so rewording a message in the reader
    // means changing it here too. Indexes count from 0: in the limRot case the middle number is
    // wrong and the message says limRot[1].
    std::vector<Case> cases = {
        {"Blocks/Block_x1: name:", [](auto& j) { j["name"] = "Block_x9"; }},
        {"typeBlock: unknown kind", [](auto& j) { j["typeBlock"] = "Tank"; }},
        {"parametersBlocks[0].parameterName: the first parameter must be strength",
         [](auto& j) {
             j["parametersBlocks"] = {{{"parameterName", "power"}, {"valueParameter", 5}}};
         }},
        {"parametersBlocks: must hold at least the strength",
         [](auto& j) { j["parametersBlocks"] = nlohmann::json::array(); }},
        {"pointConnection[0]: no node", [](auto& j) { j["pointConnection"][0] = "Nowhere"; }},
        {"blockMass: must be above 0", [](auto& j) { j["blockMass"] = 0; }},
        {"layer: blocks lie on the vehicle layer 9", [](auto& j) { j["layer"] = 0; }},
        {"limRot[1]: must be 999",
         [](auto& j) {
             j["limRot"] = {999, 400, 999};
         }},
        {"colour: unknown field", [](auto& j) { j["colour"] = "red"; }},
        {"children[0].rotation: must be 3 Euler angles",
         [](auto& j) {
             j["children"][0]["rotation"] = {1, 2};
         }},
        {"mesh[0].primitive: unknown primitive", [](auto& j) { j["mesh"][0]["primitive"] = "torus"; }},
        {"gun: a weapon block, and only a weapon block",
         [](auto& j) { j["gun"] = nlohmann::json::object(); }},
        {"correctPos: missing", [](auto& j) { j.erase("correctPos"); }},
    };
    for (const Case& c : cases) {
        // Copied afresh for each case, so one edit cannot hide behind the error of the one before.
        nlohmann::json broken = good;
        c.breakIt(broken);
        auto r = BlockDefinitionReader::Read("Block_x1", broken.dump());
        ASSERT_FALSE(r.ok()) << c.expect;
        EXPECT_NE(r.error().find(c.expect), std::string::npos) << r.error();
        // Searching backwards from position 0 can match only at position 0, so this is a prefix
        // test.
        EXPECT_EQ(r.error().rfind("Blocks/Block_x1: ", 0), 0u) << r.error();
    }
    // The text stops right after a colon. The parse failure has to come back as an error result,
    // as the refusals above do, not as an exception.
    auto notJson = BlockDefinitionReader::Read("Block_x1", "{\"name\": ");
    EXPECT_NE(notJson.error().find("Blocks/Block_x1: not valid JSON"), std::string::npos);
}

// Parses straight from disk, past the catalogue and its cache, so callers may edit the result
// without touching a shared definition. A missing file makes the parse throw, which fails the
// test.
nlohmann::json GoodFile(const std::string& name) {
    std::ifstream in(BB_SOURCE_DIR "/assets/blocks/" + name + ".json");
    return nlohmann::json::parse(in);
}

// Values a vehicle sums or turns into whole numbers stay where 500 blocks still fit an int.
TEST_F(BlockCatalogue, ValuesOutOfTheSaneRangeAreRefusedByName) {
    // The file is part of the case because the wheel, gun and booster edits need a block that has
    // that section.
    struct Case {
        const char* file;
        const char* expect;
        std::function<void(nlohmann::json&)> breakIt;
    };
    // Many of these values are legal for their type: 2147483647 fits an int and 3e38 is a finite
    // float. A check for overflow or infinity alone would let them through, so the range itself
    // has to be tested.
    std::vector<Case> cases = {
        {"Block_x1", "blockMass: must be at most", [](auto& j) { j["blockMass"] = 2147483647; }},
        {"Block_x1", "priceBlock: must be at most", [](auto& j) { j["priceBlock"] = 2000000000; }},
        {"Block_x1", "parametersBlocks[0].valueParameter: must be at most",
         [](auto& j) { j["parametersBlocks"][0]["valueParameter"] = 3e38; }},
        {"Block_x1", "parametersBlocks[2].valueParameter: strength adds up to more than",
         [](auto& j) {
             // The file has one parameter, so the additions land at indexes 1 and 2. Each 900000
             // passes alone; with both, the total is at least 1800000, and the message names index
             // 2, where the sum crosses the limit.
             for (int i = 0; i < 2; ++i)
                 j["parametersBlocks"].push_back({{"parameterName", "strength"}, {"valueParameter", 900000}});
         }},
        {"Block_x1", "parametersBlocks[1].valueParameter: must be at most 10",
         [](auto& j) {
             // fire_rate has a bound of its own, 10, apart from the general limit on parameter
             // values.
             j["parametersBlocks"].push_back({{"parameterName", "fire_rate"}, {"valueParameter", 1e6}});
         }},
        {"Block_x1", "children[0].position[0]: must be between -1000 and 1000",
         [](auto& j) {
             j["children"][0]["position"] = {1e30, 0, 0};
         }},
        {"Block_x1", "mesh[0].size[1]: must be between",
         [](auto& j) {
             j["mesh"][0]["size"] = {1, 3e38, 1};
         }},
        {"Block_x1", "sizeDraw[2]: must be between",
         [](auto& j) {
             j["sizeDraw"] = {0.5, 0.5, 5000};
         }},
        {"Wheel_ordinary", "wheel.powerWheel: must be at most",
         [](auto& j) { j["wheel"]["powerWheel"] = 2147483647; }},
        {"Turret_machine", "gun.damage: must be at most", [](auto& j) { j["gun"]["damage"] = 3e38; }},
        // One above the largest damage whose push keeps a vehicle in the arena.
        {"Turret_machine", "gun.damage: must be at most 250", [](auto& j) { j["gun"]["damage"] = 251; }},
        {"Turret_machine", "gun.fireRate: must be at most", [](auto& j) { j["gun"]["fireRate"] = 1e9; }},
        {"Turret_machine", "gun.powerConsumption: must be at most",
         [](auto& j) { j["gun"]["powerConsumption"] = 2000000000; }},
        {"Booster", "booster.powerBoost: must be at most",
         [](auto& j) { j["booster"]["powerBoost"] = 2000000000; }},
        {"Booster", "booster.consumption: must be at most",
         [](auto& j) { j["booster"]["consumption"] = 2000000000; }},
    };
    for (const Case& c : cases) {
        nlohmann::json broken = GoodFile(c.file);
        ASSERT_TRUE(BlockDefinitionReader::Read(c.file, broken.dump()).ok()) << c.file;
        c.breakIt(broken);
        auto r = BlockDefinitionReader::Read(c.file, broken.dump());
        ASSERT_FALSE(r.ok()) << c.expect;
        EXPECT_NE(r.error().find(c.expect), std::string::npos) << r.error();
        EXPECT_EQ(r.error().rfind(std::string("Blocks/") + c.file + ": ", 0), 0u) << r.error();
    }
}

// Nesting is bounded before the reader walks it, however deep the file goes.
TEST_F(BlockCatalogue, DeeplyNestedFilesAreRefusedWithoutRunningOutOfStack) {
    // The marker is replaced in the dumped text, so the test itself does not have to build a JSON
    // tree thousands of levels deep.
    nlohmann::json good = GoodFile("Block_x1");
    good["children"].push_back({{"name", "deep"}, {"children", "@DEEP@"}});
    const std::string text = good.dump();
    // Builds real child nodes inside one another. Depth 2 gives a node n whose children hold
    // another n, whose children are the empty list.
    auto withChildren = [&](size_t depth) {
        std::string deep;
        for (size_t i = 0; i < depth; ++i) deep += "[{\"name\":\"n\",\"children\":";
        deep += "[]";
        for (size_t i = 0; i < depth; ++i) deep += "}]";
        std::string out = text;
        // The 8 characters are the six of the marker and its two quotes; leaving the quotes would
        // turn the nested list into a string.
        out.replace(out.find("\"@DEEP@\""), 8, deep);
        return out;
    };
    // Depth 3 gives [[[]]]. These are bare arrays rather than nodes, so the bound has to cover
    // JSON nesting in general.
    auto withArrays = [&](size_t depth) {
        std::string out = text;
        out.replace(out.find("\"@DEEP@\""), 8, std::string(depth, '[') + std::string(depth, ']'));
        return out;
    };
    // Two bounds are at work. The huge texts must hit one of them, while the last case, at exactly
    // kMaxNodeDepth, expects the longer wording about children.
    struct Case {
        std::string text;
        const char* expect;
    } cases[] = {
        {withChildren(10000), "nested deeper than"},
        {withChildren(1500), "nested deeper than"},
        {withArrays(100000), "nested deeper than"},
        {withChildren(BlockDefinitionReader::kMaxNodeDepth), "children nested deeper than"},
    };
    for (const Case& c : cases) {
        auto r = BlockDefinitionReader::Read("Block_x1", c.text);
        // Prints the size, because the text of the first case alone is over 260000 characters
        // long.
        ASSERT_FALSE(r.ok()) << c.text.size();
        EXPECT_NE(r.error().find(c.expect), std::string::npos) << r.error();
        EXPECT_EQ(r.error().rfind("Blocks/Block_x1: ", 0), 0u) << r.error();
    }
    // The root's child "deep" is level 1, so this many more levels are the most allowed.
    auto deepest =
        BlockDefinitionReader::Read("Block_x1", withChildren(BlockDefinitionReader::kMaxNodeDepth - 1));
    EXPECT_TRUE(deepest.ok()) << deepest.error();
    // Spaces are not valid JSON either, so getting the size message shows that the length is
    // checked before parsing.
    auto large =
        BlockDefinitionReader::Read("Block_x1", std::string(BlockDefinitionReader::kMaxFileBytes + 1, ' '));
    EXPECT_NE(large.error().find("above the limit"), std::string::npos) << large.error();
}

// A catalogue of the largest allowed values: 500 of them on one vehicle still add up.
TEST_F(BlockCatalogue, LargestAllowedValuesStillSumWithinAnInt) {
    // The process id keeps two runs at the same time from deleting each other's folder.
    auto root = std::filesystem::temp_directory_path() / ("vehicledata_limits_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "blocks");
    // The figures include the cabin, so its definition must be found in this folder too.
    std::filesystem::copy_file(BB_SOURCE_DIR "/assets/blocks/Cabina.json", root / "blocks" / "Cabina.json");
    // A wheel is the starting point because its section can carry powerWheel, which adds drive on
    // top of the parameters.
    nlohmann::json heavy = GoodFile("Wheel_ordinary");
    heavy["name"] = "Heavy";
    heavy["priceBlock"] = BlockLimits::kMaxPrice;
    heavy["blockMass"] = BlockLimits::kMaxMass;
    heavy["wheel"]["powerWheel"] = BlockLimits::kMaxPower;
    heavy["parametersBlocks"] = nlohmann::json::array();
    // strength leads the list because the reader refuses a file whose first parameter is something
    // else.
    for (const char* name : {"strength", "power", "energy", "recovery", "consumption", "max_mass"})
        heavy["parametersBlocks"].push_back(
            {{"parameterName", name}, {"valueParameter", BlockLimits::kMaxParameter}});
    heavy["parametersBlocks"].push_back(
        {{"parameterName", "damage"}, {"valueParameter", BlockLimits::kMaxDamage}});
    heavy["parametersBlocks"].push_back(
        {{"parameterName", "fire_rate"}, {"valueParameter", BlockLimits::kMaxFireRate}});
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the catalogue reads it.
    std::ofstream(root / "blocks" / "Heavy.json") << heavy.dump();
    engine::Resources::SetRoot(root);
    BlockCatalog::ClearCache();
    auto def = BlockCatalog::Find("Heavy");
    // Success here also shows that the limits are inclusive: a value equal to its maximum is
    // accepted.
    ASSERT_TRUE(def.ok()) << def.error();

    SaveArrVehicle record;
    // Fills the record to its capacity with blocks stacked on one spot. Their places do not
    // matter, because only the sums are read.
    for (size_t i = 0; i < SaveArrVehicle::kMaxEntries; ++i)
        record.Append("Heavy", {0, 0, 0}, engine::Quaternion(1, 0, 0, 0));
    // The cabin is counted in the total but is not an entry of its own, hence the one extra.
    record.totalBlock = static_cast<int32_t>(record.EntryCount()) + 1;
    const VehicleFigures f = VehicleCheck::Check(record, false).figures;
    // The expected products are computed in 64 bits, so a figure that wrapped in 32 would differ
    // from them instead of wrapping alike.
    const int64_t blocks = SaveArrVehicle::kMaxEntries;
    const int64_t cabinMass = (*BlockCatalog::Find("Cabina"))->blockMass;
    EXPECT_EQ(f.mass, blocks * BlockLimits::kMaxMass + cabinMass);
    EXPECT_EQ(f.drive, blocks * BlockLimits::kMaxPower);
    EXPECT_GT(f.strength, 0);
    // A lower bound rather than equality leaves room for capacity from the cabin.
    EXPECT_GE(f.capacity, static_cast<float>(blocks * BlockLimits::kMaxParameter));
    const double attack = double(blocks) * BlockLimits::kMaxDamage * BlockLimits::kMaxFireRate;
    // Compared as doubles, which can hold a sum beyond INT32_MAX and so let the comparison fail
    // properly.
    for (double sum : {double(f.mass), double(f.strengthSum), double(f.capacity), double(f.energy), attack,
                       double(blocks) * BlockLimits::kMaxPrice})
        EXPECT_LT(sum, double(INT32_MAX));
    // Root and cache go back to the real assets before the folder they refer to is deleted.
    engine::Resources::SetRoot(BB_SOURCE_DIR "/assets");
    BlockCatalog::ClearCache();
    std::filesystem::remove_all(root);
}

TEST_F(BlockCatalogue, WheelAndWeaponSectionsPointAtRealParts) {
    auto wheel = *BlockCatalog::Find("Wheel_ordinary");
    ASSERT_TRUE(wheel->wheel);
    // colliderWheel is a node name, and the wheel can work only if that name leads to a node of
    // the same block.
    const NodeDef* physical = wheel->FindNode(wheel->wheel->colliderWheel);
    ASSERT_TRUE(physical);
    EXPECT_FALSE(physical->active);
    EXPECT_EQ(physical->joint->kind, JointDef::Kind::Hinge);
    // The ground probe starts the wheel's width below its centre: it must stay above the tyre's bottom.
    EXPECT_LT(physical->mesh[0].height, physical->colliders[0].radius);

    auto gun = *BlockCatalog::Find("Turret_machine");
    auto muzzle = gun->NodePose(gun->gun->pointSpawnBullets);
    ASSERT_TRUE(muzzle);
    // At rest the turret looks along the block's -Y (forward once mounted on a top face).
    engine::Vector3 aim = muzzle->rotation * engine::Vector3(0, 0, 1);
    // The direction has length 1, so a y of nearly -1 forces x and z to nearly 0, and this single
    // component settles it.
    EXPECT_NEAR(aim.y, -1.0f, 1e-5f);
}

}  // namespace

// The opponent service checks uploads on several workers at once: a shared catalogue must hand
// every thread the same definitions (under the sanitizers a race here shows as a corrupted map).
TEST_F(BlockCatalogue, ThreadsReadingTheCatalogueAtOnceGetTheSameDefinitions) {
    // Taken once before the threads start, so index i stands for the same block in each thread's
    // list.
    const std::vector<std::string> names = BlockCatalog::Names();
    ASSERT_FALSE(names.empty());
    constexpr int kThreads = 8;
    // The outer vector has its full size before a thread starts, and each thread appends to its
    // own inner one, so the test needs no lock. The thread number is captured by value because the
    // loop goes on changing it.
    std::vector<std::vector<const BlockDefinition*>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (const std::string& name : names) {
                auto def = BlockCatalog::Find(name);
                // Addresses are kept so that two equal copies count as different: the threads must
                // share one object. A failed lookup is stored as null, which keeps the lists
                // aligned.
                seen[t].push_back(def ? def.value().get() : nullptr);
            }
        });
    // The lists may be read only after joining, which also makes the threads' writes visible here.
    for (auto& thread : threads) thread.join();
    for (size_t i = 0; i < names.size(); ++i) {
        // Without this, a block that failed in all the threads would pass, since null equals null.
        ASSERT_NE(seen[0][i], nullptr) << names[i];
        for (int t = 1; t < kThreads; ++t) EXPECT_EQ(seen[t][i], seen[0][i]) << names[i];
    }
}
