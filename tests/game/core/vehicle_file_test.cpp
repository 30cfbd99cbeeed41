/*
 * Takes a vehicle record through its number rounding, its JSON text, its file on disk and the
 * check of whether the vehicle holds together. Records are filled with Append, written by ToJson
 * and read back by FromJson, and the limits are tried from both sides so that writer and reader
 * agree. The VehicleFile fixture points the platform's data folder at a temporary one and keeps
 * the preferences in memory, so SaveLoadData works on files that the tests create, damage and
 * list. The last tests pass whole records to VehicleCheck, after setting the resource root.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/prefs/player_prefs.h"
#include "game/core/block_catalog.h"
#include "game/core/save_arr_vehicle.h"
#include "game/core/save_load_data.h"
#include "game/core/vehicle_check.h"

using namespace game;

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, so comparing it with earlier non-empty content fails.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// totalBlock counts the cabin as well, hence 3 for two entries. No value has more than two
// decimals, so a record read back can be compared with this one exactly.
SaveArrVehicle TwoBlocks() {
    SaveArrVehicle r;
    r.totalBlock = 3;
    r.Append("Block_x1", {0.12f, -1.25f, 0}, engine::Quaternion(1, 0, 0, 0));
    r.Append("Wheel_ordinary", {1, 0, 0.5f}, engine::Quaternion(0.71f, 0.71f, 0, 0));  // w, x, y, z
    return r;
}

// 0.125 and 0.375 are exact in binary and so are true ties: 12.5 goes to the even 12, 37.5 to the
// even 38. The float nearest 1.005 lies just below the tie and goes down to 1.0.
TEST(VehicleRecord, RoundsToTwoDecimalsHalfToEvenOnTheWidenedValue) {
    struct Case {
        float in, out;
    } cases[] = {
        {0.125f, 0.12f},  {0.375f, 0.38f},   {-0.125f, -0.12f},   {2.5f, 2.5f},
        {1.005f, 1.0f},  // 1.00499999523
        {0.7071f, 0.71f}, {-0.266f, -0.27f}, {123.456f, 123.46f}, {-0.004f, 0.0f},
    };
    // Compared without a tolerance: the result has to be the very float that the two-decimal
    // literal gives.
    for (const Case& c : cases) {
        float r = SaveArrVehicle::Round2(c.in);
        EXPECT_EQ(r, c.out) << c.in;
    }
    // The table cannot show this, because -0.0f == 0.0f holds; only the sign bit tells them apart.
    EXPECT_FALSE(std::signbit(SaveArrVehicle::Round2(-0.004f)));  // written as 0.0, not -0.0
}

// The whole text is compared, so key order, spacing and number format all count. Whole floats keep
// their ".0" while totalBlock has none. The second block's w and x of 0.71 land in rotW[1] and
// rotX[1], although the constructor takes w first and the file puts it last.
TEST(VehicleRecord, FileKeepsKeyOrderAndShortestExactFloats) {
    SaveArrVehicle r = TwoBlocks();
    auto text = r.ToJson();
    ASSERT_TRUE(text.ok());
    EXPECT_EQ(
        *text,
        "{\"totalBlock\":3,\"nameBlock\":[\"Block_x1\",\"Wheel_ordinary\"],\"posX\":[0.12,1.0],"
        "\"posY\":[-1.25,0.0],\"posZ\":[0.0,0.5],\"rotX\":[0.0,0.71],\"rotY\":[0.0,0.0],\"rotZ\":[0.0,0.0],"
        "\"rotW\":[1.0,0.71]}");
    auto back = SaveArrVehicle::FromJson(*text);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back->nameBlock, r.nameBlock);
    EXPECT_EQ(back->posX, r.posX);  // bit-exact
    EXPECT_EQ(back->rotW, r.rotW);
    EXPECT_EQ(back->totalBlock, 3);
}

// 0.11999999731779099 is 0.12f written out with the digits of a double, and it narrows back to the
// same float. Integers and exponents are accepted too, an unknown key is skipped, and a missing
// totalBlock reads as 0.
TEST(VehicleRecord, ReaderAcceptsAnyNumberAndDefaultsMissingKeys) {
    auto r = SaveArrVehicle::FromJson(R"({"posX":[0.11999999731779099],"nameBlock":["Block_x1"],"posY":[1],
        "posZ":[2e-1],"rotX":[0],"rotY":[0],"rotZ":[0],"rotW":[1],"extra":"ignored"})");
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r->totalBlock, 0);
    EXPECT_EQ(r->posX[0], 0.12f);
    EXPECT_EQ(r->posZ[0], 0.2f);
    // With no keys at all the lists are equally long, all empty, so this is a valid record without
    // entries and not an error.
    auto empty = SaveArrVehicle::FromJson("{}");
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(empty->EntryCount(), 0u);
}

TEST(VehicleRecord, BadFilesAreRefusedWithAReason) {
    // One name above the limit of 500. The other lists are missing, so the lengths differ as well,
    // yet the count is the reason expected.
    std::string many = "{\"nameBlock\":[";
    for (int i = 0; i < 501; ++i) many += std::string(i ? "," : "") + "\"Block_x1\"";
    many += "]}";
    struct Case {
        std::string text, reason;
    } cases[] = {
        {"not json", "not valid JSON"},
        {"{\"totalBlock\":2,\"nameBlock\":[\"Block_x1\"", "not valid JSON"},
        {"[1,2]", "not a JSON object"},
        {R"({"nameBlock":["a","b"],"posX":[1]})", "unequal length"},
        {R"({"posX":[1e39]})", "out of the float range"},
        {R"({"posX":[NaN]})", "not valid JSON"},
        {R"({"posX":["1"]})", "posX: an entry that is not a number"},
        {R"({"nameBlock":[1]})", "nameBlock: an entry that is not a text"},
        {R"({"totalBlock":1.5})", "totalBlock: not a whole number"},
        {R"({"totalBlock":99999999999})", "totalBlock: out of range"},
        {R"({"rotW":{}})", "rotW: not a list"},
        {many, "more than 500 entries"},
        {"{\"posX\":" + std::string(10000, '[') + std::string(10000, ']') + "}", "nested deeper than"},
    };
    // The reason is checked as well as the refusal, since a text can break several rules.
    // {"posX":[1e39]} also has a position without a name, but has to be refused for its number,
    // which is above the largest float, about 3.4e38.
    for (const Case& c : cases) {
        auto r = SaveArrVehicle::FromJson(c.text);
        ASSERT_FALSE(r.ok()) << c.text;
        EXPECT_NE(r.error().find(c.reason), std::string::npos) << c.text << " -> " << r.error();
    }
    // JSON has no way to write infinity, so the writer has to fail instead of producing a text
    // that cannot be read.
    SaveArrVehicle bad = TwoBlocks();
    bad.posY[1] = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(bad.ToJson().ok());
    bad = TwoBlocks();
    // Now rotX has one value and the other lists have two; the writer refuses unequal lists just
    // as the reader does.
    bad.rotX.pop_back();
    EXPECT_FALSE(bad.ToJson().ok());
}

// One entry in a whole vehicle file; the placement fields are spliced in.
std::string OneEntryFile(const std::string& pos, const std::string& rot) {
    // totalBlock 2 is the cabin plus this entry. Both arguments are bare key lists without a comma
    // at either end, because the commas around them are added here.
    return R"({"totalBlock":2,"nameBlock":["Block_x1"],)" + pos + "," + rot + "}";
}

TEST(VehicleRecord, PlacementsOutOfRangeAreRefusedByReaderAndWriter) {
    const std::string origin = R"("posX":[0],"posY":[0],"posZ":[0])";
    const std::string unit = R"("rotX":[0],"rotY":[0],"rotZ":[0],"rotW":[1])";
    struct Case {
        std::string text, reason;
    } bad[] = {
        {OneEntryFile(R"("posX":[10000.5],"posY":[0],"posZ":[0])", unit), "entry 0: posX"},
        {OneEntryFile(R"("posX":[0],"posY":[-3e38],"posZ":[0])", unit), "entry 0: posY"},
        {OneEntryFile(R"("posX":[0],"posY":[0],"posZ":[20000])", unit), "beyond 10000 units"},
        {OneEntryFile(origin, R"("rotX":[0],"rotY":[0],"rotZ":[0],"rotW":[0])"),
         "entry 0: rotation of zero length"},
        {OneEntryFile(origin, R"("rotX":[1e-30],"rotY":[0],"rotZ":[0],"rotW":[0])"),
         "rotation of zero length"},
        {OneEntryFile(origin, R"("rotX":[3e38],"rotY":[0],"rotZ":[0],"rotW":[1])"), "length is not finite"},
    };
    // 1e-30 is not zero but counts as zero length: its square, 1e-60, is too small for a float.
    // The square of 3e38 is too large for one, which gives the length that is not finite.
    for (const Case& c : bad) {
        auto r = SaveArrVehicle::FromJson(c.text);
        ASSERT_FALSE(r.ok()) << c.text;
        EXPECT_NE(r.error().find(c.reason), std::string::npos) << c.text << " -> " << r.error();
    }
    // At the limit, and rotations that are merely not unit (the starter's 0.7/0.7), are kept as stored.
    auto edge = SaveArrVehicle::FromJson(OneEntryFile(R"("posX":[10000],"posY":[-10000],"posZ":[0])",
                                                      R"("rotX":[0],"rotY":[0.7],"rotZ":[0.7],"rotW":[0])"));
    // The limit itself is allowed with either sign. The rotation's length is about 0.99, and it is
    // neither refused nor normalised on reading.
    ASSERT_TRUE(edge.ok()) << edge.error();
    EXPECT_EQ(edge->rotY[0], 0.7f);

    // The writer refuses what the reader would, so a saved vehicle always loads again.
    SaveArrVehicle far = TwoBlocks();
    far.posX[1] = 10001;
    EXPECT_NE(far.ToJson().error().find("entry 1: posX"), std::string::npos);
    SaveArrVehicle zero = TwoBlocks();
    // The first block's rotation is w = 1 with x, y and z at 0, so clearing w leaves nothing of
    // it.
    zero.rotW[0] = 0;
    EXPECT_NE(zero.ToJson().error().find("rotation of zero length"), std::string::npos);
}

TEST(VehicleRecord, WriterAndReadersShareTheEntryLimit) {
    SaveArrVehicle full;
    // The positions run from 0 down to -499 on z, well inside the 10000 units, so the number of
    // entries is the only limit being tried.
    for (size_t i = 0; i < SaveArrVehicle::kMaxEntries; ++i)
        full.Append("Block_x1", {0, 0, -static_cast<float>(i)}, engine::Quaternion(1, 0, 0, 0));
    full.totalBlock = static_cast<int32_t>(full.EntryCount()) + 1;
    auto text = full.ToJson();
    ASSERT_TRUE(text.ok()) << text.error();
    auto back = SaveArrVehicle::FromJson(*text);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back->EntryCount(), SaveArrVehicle::kMaxEntries);

    // One entry past the limit, with everything else still valid, so the count alone can cause the
    // refusal.
    SaveArrVehicle over = full;
    over.Append("Block_x1", {0, 1, 0}, engine::Quaternion(1, 0, 0, 0));
    EXPECT_NE(over.ToJson().error().find("more than 500 entries"), std::string::npos);
    // Nor a text the reader would refuse by its size.
    SaveArrVehicle wordy;
    // Exactly 500 entries, so the entry limit is kept. The names alone make 500 × 2100 = 1,050,000
    // bytes, and the size of the text is what refuses it.
    for (int i = 0; i < 500; ++i)
        wordy.Append(std::string(2100, 'x'), {0, 0, 0}, engine::Quaternion(1, 0, 0, 0));
    EXPECT_NE(wordy.ToJson().error().find("above the limit"), std::string::npos);
}

// In a file totalBlock includes the cabin, so one is taken off; in a string it is the number of
// entries. The result is then held between 0 and the length of the lists: 9 from a file asks for 8
// and gives 2, and -5 gives 0.
TEST(VehicleRecord, TotalBlockDecidesHowManyEntriesAreBuilt) {
    SaveArrVehicle r = TwoBlocks();  // two entries
    struct Case {
        int32_t totalBlock;
        bool fromString;
        size_t entries;
    } cases[] = {
        {3, false, 2},                 // file: cabin + two blocks
        {1, false, 0},                 // file: the cabin alone
        {0, false, 0},                 // key missing
        {2, false, 1},                 // fewer counted than listed: only those
        {9, false, 2},                 // more counted than listed: never beyond the lists
        {-5, false, 0}, {2, true, 2},  // string: totalBlock counts entries
        {3, true, 2},
    };
    for (const Case& c : cases) {
        r.totalBlock = c.totalBlock;
        EXPECT_EQ(r.EntriesToCreate(c.fromString), c.entries) << c.totalBlock << " " << c.fromString;
    }
}

// Gives each test an empty data folder and one live SaveLoadData. Preferences start without a
// chosen slot, which means Vehicle0.json until a test sets changePlace.
class VehicleFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders. The folder is removed first in case an earlier process with the same id left
        // one behind.
        dir = std::filesystem::temp_directory_path() / ("vehicledata_file_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::PlatformOptions o = engine::Platform::options();
        // The copy has to be taken before dataDir changes, because TearDown puts these options
        // back for the tests that follow in the same process.
        saved = o;
        o.dataDir = dir;
        engine::Platform::Configure(o);
        engine::PlayerPrefs::UseInMemory();
        engine::Resources::SetRoot(BB_SOURCE_DIR "/assets");
        obj = engine::GameObject::Create("SaveLoad");
        // Added last, once the data folder is in place, because adding this component can already
        // touch the folder by clearing stale temporary files.
        data = obj->AddComponent<SaveLoadData>();
    }
    void TearDown() override {
        engine::Platform::Configure(saved);
        std::filesystem::remove_all(dir);
    }
    engine::World world;
    std::filesystem::path dir;
    engine::PlatformOptions saved;
    // Plain pointers that no test deletes; they are of use only while the world above exists.
    engine::GameObject* obj = nullptr;
    SaveLoadData* data = nullptr;
};

TEST_F(VehicleFile, SlotChoosesTheFileAndTheLastCreatedInstanceServes) {
    EXPECT_EQ(SaveLoadData::Current(), data);
    EXPECT_EQ(data->GetFilepath(), dir / "Vehicle0.json");
    // The same instance now gives another path, so the slot is read from the preferences at each
    // call and not remembered from creation.
    engine::PlayerPrefs::SetInt("changePlace", 2);
    EXPECT_EQ(data->GetFilepath(), dir / "Vehicle2.json");
    ASSERT_TRUE(data->SaveData(TwoBlocks()));
    EXPECT_TRUE(std::filesystem::exists(dir / "Vehicle2.json"));
    EXPECT_FALSE(std::filesystem::exists(dir / "Vehicle0.json"));
    auto second = engine::GameObject::Create("Other")->AddComponent<SaveLoadData>();
    EXPECT_EQ(SaveLoadData::Current(), second);
}

TEST_F(VehicleFile, SavesAndLoadsTheCurrentSlot) {
    EXPECT_FALSE(data->LoadData().has_value());  // no file yet: nothing, and no complaint
    // A vehicle without blocks is still a saved vehicle: it loads as a record with no entries,
    // while a missing file gives no record at all.
    SaveArrVehicle cabinOnly;
    cabinOnly.totalBlock = 1;
    ASSERT_TRUE(data->SaveData(cabinOnly));
    auto back = data->LoadData();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->totalBlock, 1);
    EXPECT_EQ(back->EntriesToCreate(false), 0u);

    // Saves over the cabin-only file, so this also shows that an existing file is replaced.
    ASSERT_TRUE(data->SaveData(TwoBlocks()));
    back = data->LoadData();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->nameBlock, TwoBlocks().nameBlock);
    EXPECT_EQ(back->posX, TwoBlocks().posX);
    for (auto& entry : std::filesystem::directory_iterator(dir))  // no temporary left behind
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos);
}

TEST_F(VehicleFile, UnreadableFileGivesNothingAndOneLogLine) {
    std::ofstream(dir / "Vehicle0.json") << "{\"totalBlock\":3,\"nameBlock\":[\"Block_x1\"";
    // Captured only from here on, so the single line counted below comes from the load.
    engine::LogCapture log;
    EXPECT_FALSE(data->LoadData().has_value());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("Vehicle0.json"));
}

TEST_F(VehicleFile, FailedSaveKeepsTheOldFileWholeAndSaysSo) {
    ASSERT_TRUE(data->SaveData(TwoBlocks()));
    std::string before = ReadAll(dir / "Vehicle0.json");
    // The temporary file cannot be created: a folder stands in its place.
    std::filesystem::create_directory(dir / ("Vehicle0.json.tmp" + std::to_string(::getpid())));
    // Differs from the record already on disk, so a save that went through despite the failure
    // would show up in the byte comparison.
    SaveArrVehicle other;
    other.totalBlock = 1;
    engine::LogCapture log;
    EXPECT_FALSE(data->SaveData(other));
    EXPECT_EQ(ReadAll(dir / "Vehicle0.json"), before);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("Машина не сохранена"));
    // A record JSON cannot hold fails the same way.
    SaveArrVehicle nan = TwoBlocks();
    // The folder in the way is removed before this save, which leaves the NaN as the only thing
    // that can make it fail.
    nan.posX[0] = std::nanf("");
    std::filesystem::remove(dir / ("Vehicle0.json.tmp" + std::to_string(::getpid())));
    EXPECT_FALSE(data->SaveData(nan));
    EXPECT_EQ(ReadAll(dir / "Vehicle0.json"), before);
}

TEST_F(VehicleFile, SaveAboveTheEntryLimitFailsAndKeepsTheOldFile) {
    ASSERT_TRUE(data->SaveData(TwoBlocks()));
    const std::string before = ReadAll(dir / "Vehicle0.json");
    SaveArrVehicle over;
    // The loop runs to kMaxEntries inclusive, which makes 501 entries, one too many.
    for (size_t i = 0; i <= SaveArrVehicle::kMaxEntries; ++i)
        over.Append("Block_x1", {0, 0, 0}, engine::Quaternion(1, 0, 0, 0));
    over.totalBlock = static_cast<int32_t>(over.EntryCount()) + 1;
    engine::LogCapture log;
    EXPECT_FALSE(data->SaveData(over));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("more than 500 entries"));
    EXPECT_EQ(ReadAll(dir / "Vehicle0.json"), before);
}

// A damaged file is kept for whoever looks into it: the next save must not overwrite it.
TEST_F(VehicleFile, DamagedFileIsMovedAsideWithATimestamp) {
    const std::string damaged = "{\"totalBlock\":3,\"nameBlock\":[\"Block_x1\"";
    std::ofstream(dir / "Vehicle0.json") << damaged;
    engine::LogCapture log;
    EXPECT_FALSE(data->LoadData().has_value());
    // Failing to read and moving the file aside are reported together in one line, which also has
    // to name the new file.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(dir / "Vehicle0.json"));
    std::vector<std::filesystem::path> aside;
    // rfind with position 0 can only match at the start of the name, so this is a test for the
    // prefix.
    for (auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().rfind("Vehicle0.json.broken-", 0) == 0)
            aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadAll(aside[0]), damaged);
    EXPECT_TRUE(log.Contains(aside[0].filename().string()));

    // A second damaged file in the same second gets a name of its own.
    std::ofstream(dir / "Vehicle0.json") << "[]";
    // "[]" is valid JSON but not an object, so a well-formed text of the wrong shape is moved
    // aside as well.
    EXPECT_FALSE(data->LoadData().has_value());
    size_t broken = 0;
    for (auto& entry : std::filesystem::directory_iterator(dir))
        broken += entry.path().filename().string().rfind("Vehicle0.json.broken-", 0) == 0;
    EXPECT_EQ(broken, 2u);
    // The second file must not have replaced the first, even if both got the same timestamp.
    EXPECT_EQ(ReadAll(aside[0]), damaged);
}

// Temporary files of writes that a kill cut short go when the data folder is first used;
// those of a process still running, and every other file, stay.
TEST_F(VehicleFile, StaleTemporaryFilesAreRemovedWhenTheFolderIsUsed) {
    // The child leaves through _exit, so it runs none of the test program's exit handlers and does
    // not flush its copies of open buffers.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    // An exited child keeps its process id until it is waited for; without the wait the id would
    // still look like a running process.
    int status = 0;
    ::waitpid(child, &status, 0);  // its pid now names no process
    const std::string dead = "Vehicle0.json.tmp" + std::to_string(child);
    const std::string running = "Vehicle1.json.tmp1";  // init never ends
    const std::string own = "Vehicle2.json.tmp" + std::to_string(::getpid());
    // The last two names do not end in ".tmp" and a number, so they are not temporary files of a
    // save and have to stay.
    for (const std::string& name : {dead, running, own, std::string("Vehicle0.json"),
                                    std::string("notes.tmp"), std::string("Vehicle3.json.tmpx")})
        std::ofstream(dir / name) << "x";
    // Carries the dead process's id but is a folder; only files may be removed.
    std::filesystem::create_directory(dir / ("folder.tmp" + std::to_string(child)));

    // The fixture's own component was added before these files existed, so a new one is needed to
    // start the clearing.
    engine::GameObject::Create("Later")->AddComponent<SaveLoadData>();
    EXPECT_FALSE(std::filesystem::exists(dir / dead));
    for (const std::string& kept : {running, own, std::string("Vehicle0.json"), std::string("notes.tmp"),
                                    std::string("Vehicle3.json.tmpx"), "folder.tmp" + std::to_string(child)})
        EXPECT_TRUE(std::filesystem::exists(dir / kept)) << kept;
}

// The starter vehicle: eight blocks that all hang on the cabin, within the carrying capacity.
TEST(StarterVehicle, AssetMatchesTheGiftAndEveryBlockIsJoined) {
    // This test has no fixture, so it sets the root itself and drops catalogue entries that
    // earlier tests may have loaded.
    engine::Resources::SetRoot(BB_SOURCE_DIR "/assets");
    BlockCatalog::ClearCache();
    auto text = engine::Resources::LoadText("VehicleStart/Vehicle_start");
    ASSERT_TRUE(text);
    auto r = SaveArrVehicle::FromJson(*text);
    ASSERT_TRUE(r.ok()) << r.error();
    // Eight names and the cabin.
    EXPECT_EQ(r->totalBlock, 9);
    EXPECT_EQ(r->nameBlock,
              (std::vector<std::string>{"Wheel_ordinary", "Wheel_ordinary", "Block_x2", "Block_x2",
                                        "Wheel_ordinary", "Wheel_ordinary", "Block_x1", "Turret_machine"}));
    EXPECT_EQ(r->rotY[0], 0.7f);  // stored as 0.7, not 0.7071
    VehicleReport report = VehicleCheck::Check(*r, false);
    // Each problem becomes a failure with its own text, so one run shows all that is wrong with
    // the asset.
    for (const auto& p : report.problems) ADD_FAILURE() << p.text;
    ASSERT_EQ(report.blocks.size(), 9u);
    for (const auto& b : report.blocks) EXPECT_TRUE(b.reached) << b.name;
    EXPECT_LE(report.figures.mass, report.figures.capacity);
    EXPECT_EQ(report.figures.weaponCount, 1);
    EXPECT_EQ(report.figures.poweredWheels, 4);
}

TEST(VehicleCheckTest, FindsUnknownLooseAndOverloadedVehicles) {
    engine::Resources::SetRoot(BB_SOURCE_DIR "/assets");
    SaveArrVehicle r;
    r.totalBlock = 4;
    engine::Quaternion back(0.5f, -0.5f, -0.5f, -0.5f);  // w, x, y, z: snapped onto the cabin's rear
    r.Append("Block_x1", {-0.5f, -0.266f, -1}, back);
    r.Append("Block_x1", {-0.5f, -0.266f, -3}, back);  // one cell short of the first block's end
    r.Append("../Cabina", {0, 0, 0}, back);
    // Entries are numbered from 1, with the cabin at index 0 of the report. The unknown third
    // entry is reported ahead of the loose second one, so problems do not follow the order of the
    // entries.
    VehicleReport report = VehicleCheck::Check(r, false);
    ASSERT_EQ(report.problems.size(), 2u);
    EXPECT_EQ(report.problems[0].kind, VehicleProblem::Kind::UnknownBlock);
    EXPECT_EQ(report.problems[0].serialNumber, 3);
    EXPECT_EQ(report.problems[1].kind, VehicleProblem::Kind::NotReached);
    EXPECT_EQ(report.problems[1].serialNumber, 2);
    EXPECT_TRUE(report.blocks[1].reached);

    SaveArrVehicle heavy;
    for (int i = 0; i < 5; ++i)  // on one spot of the cabin's roof
        heavy.Append("Turret_rocket", {0.5f, 1.234f, 0.5f}, engine::Quaternion(0.5f, -0.5f, 0.5f, -0.5f));
    heavy.totalBlock = 6;
    VehicleReport h = VehicleCheck::Check(heavy, false);
    // The first turret stands; the other four, numbers 2 to 5, collide with it, and the overload
    // adds one problem for the vehicle as a whole.
    ASSERT_EQ(h.problems.size(), 5u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(h.problems[static_cast<size_t>(i)].kind, VehicleProblem::Kind::Collision);
        EXPECT_EQ(h.problems[static_cast<size_t>(i)].serialNumber, i + 2) << "each stands in the first";
    }
    EXPECT_EQ(h.problems.back().kind, VehicleProblem::Kind::Overload);
    // Blocks that collide still count in the figures, so all five are here.
    EXPECT_EQ(h.figures.rockets, 5);
}

}  // namespace
