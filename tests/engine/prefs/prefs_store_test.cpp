/*
 * Checks the preferences store in its file and in-memory forms, and the static PlayerPrefs front
 * that forwards to a chosen store. One parameterized suite runs the shared behaviour on both
 * forms: typed values, keys as plain data and nested transactions. Another puts unusable content
 * at the store's path and expects it moved aside and a fresh store in its place. Tests that reopen
 * a file close the first store beforehand, so that values come from disk.
 */
#include "engine/prefs/prefs_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "support/temp_folder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Binary mode keeps the bytes exact, which matters when a database file is read, altered and
// written back.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Lists the files that were moved aside, known by ".broken-" in their names. Companion -wal files
// are left out, so one broken store counts once even if its log was moved with it.
std::vector<fs::path> AsideFiles(const fs::path& folder) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name.find(".broken-") != std::string::npos && name.find("-wal") == std::string::npos) {
            out.push_back(e.path());
        }
    }
    return out;
}

// The same behaviour is owed by the file store and the in-memory one.
class PrefsStoreKinds : public testing::TestWithParam<bool> {
protected:
    // The test parameter picks the kind: true opens a file in the fixture's folder, false makes an
    // in-memory store. The test's local store is destroyed before the fixture and its folder.
    std::unique_ptr<PrefsStore> Make() {
        return GetParam() ? PrefsStore::Open(folder.path() / "prefs.sqlite3") : PrefsStore::InMemory();
    }
    TempFolder folder;
};
}  // namespace

TEST_P(PrefsStoreKinds, ValuesReadBackAndAbsentOrOtherTypeReadsTheDefault) {
    auto store = Make();
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetFloat("missing"), 0.0f);
    EXPECT_EQ(store->GetString("missing"), "");
    EXPECT_EQ(store->GetInt("missing", 7), 7);
    EXPECT_FALSE(store->HasKey("missing"));

    // The smallest int is written as a difference because 2147483648 does not fit an int, so its
    // negated literal would have a wider type.
    ASSERT_TRUE(store->SetInt("i", -2147483647 - 1));
    ASSERT_TRUE(store->SetFloat("f", 0.1f));
    ASSERT_TRUE(store->SetString("s", "Игрок 名前"));
    EXPECT_EQ(store->GetInt("i"), -2147483647 - 1);
    EXPECT_EQ(store->GetFloat("f"), 0.1f);  // exact: a float survives the double column
    EXPECT_EQ(store->GetString("s"), "Игрок 名前");

    // A key holds one type; reading it as another gives the default, as for an absent key.
    EXPECT_EQ(store->GetFloat("i", 2.5f), 2.5f);
    EXPECT_EQ(store->GetInt("s", 3), 3);
    EXPECT_EQ(store->GetString("f", "d"), "d");
    EXPECT_EQ(store->TypeOf("f"), PrefsType::Float);

    ASSERT_TRUE(store->SetString("i", "now text"));  // overwriting changes the type
    EXPECT_EQ(store->GetInt("i"), 0);
    // Keys come back sorted, not in the order of writing (i, f, s), and the overwritten i is
    // listed once.
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"f", "i", "s"}));

    EXPECT_TRUE(store->DeleteKey("f"));
    EXPECT_FALSE(store->HasKey("f"));
    EXPECT_TRUE(store->DeleteAll());
    EXPECT_TRUE(store->Keys().empty());
}

TEST_P(PrefsStoreKinds, KeysAreDataNotSql) {
    auto store = Make();
    // Pasted into an SQL statement, this key would close the string and drop a table. Bound as a
    // value it is an ordinary key.
    const std::string key = "x'); DROP TABLE prefs; --";
    ASSERT_TRUE(store->SetInt(key, 5));
    EXPECT_EQ(store->GetInt(key), 5);
    EXPECT_EQ(store->Keys().size(), 1u);
}

TEST_P(PrefsStoreKinds, PairedWriteCommitsBoth) {
    auto store = Make();
    const std::pair<std::string_view, int> entries[] = {{"a", 1}, {"b", 2}};
    ASSERT_TRUE(store->SetInts(entries));
    EXPECT_EQ(store->FindInt("a"), 1);
    EXPECT_EQ(store->FindInt("b"), 2);
    EXPECT_EQ(store->FindInt("c"), std::nullopt);
}

// Walks through three groups: one left without a commit, one with a nested commit, and one whose
// inner part is abandoned. The money value shows the outcome each time: 100 stays, 75 is stored,
// and 75 survives the attempt to write 0.
TEST_P(PrefsStoreKinds, TransactionCommitsAllOrNothing) {
    auto store = Make();
    store->SetInt("money", 100);
    {
        PrefsStore::Transaction t(*store);
        store->SetInt("money", 25);
        store->SetString("note", "pending");
        EXPECT_EQ(store->GetInt("money"), 25);  // its own writes read back before the commit
        const std::pair<std::string_view, int> pair[] = {{"a", 1}, {"b", 2}};
        EXPECT_TRUE(store->SetInts(pair));  // joins the open group
    }                                       // not committed: every write goes
    EXPECT_EQ(store->GetInt("money"), 100);
    EXPECT_FALSE(store->HasKey("note"));
    EXPECT_FALSE(store->HasKey("a"));

    {
        PrefsStore::Transaction outer(*store);
        store->SetInt("money", 75);
        {
            PrefsStore::Transaction inner(*store);
            store->SetInt("block", 1);
            // Returns true although nothing is final yet; the writes made so far still depend on
            // the outer commit.
            EXPECT_TRUE(inner.Commit());  // only the outer one commits
        }
        EXPECT_TRUE(outer.Commit());
    }
    EXPECT_EQ(store->GetInt("money"), 75);
    EXPECT_EQ(store->GetInt("block"), 1);

    {
        PrefsStore::Transaction outer(*store);
        store->SetInt("money", 0);
        { PrefsStore::Transaction inner(*store); }  // an inner failure dooms the whole group
        // The inner transaction ended without Commit, so the outer one must report failure and the
        // 0 written above is rolled back.
        EXPECT_FALSE(outer.Commit());
    }
    EXPECT_EQ(store->GetInt("money"), 75);
    EXPECT_TRUE(store->SetInt("money", 5));  // and the store writes on as before
    EXPECT_EQ(store->GetInt("money"), 5);
}

// testing::Bool() runs each test with false and true, and the suffix tells the two apart in the
// test names.
INSTANTIATE_TEST_SUITE_P(FileAndMemory, PrefsStoreKinds, testing::Bool(),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

TEST(PrefsStore, FileKeepsValuesAcrossReopeningAndSave) {
    TempFolder folder;
    const fs::path path = folder.path() / "sub" / "prefs.sqlite3";  // missing folders are made
    {
        auto store = PrefsStore::Open(path);
        EXPECT_FALSE(store->inMemory());
        store->SetInt("money", 500);
        store->SetString("playerName", "Вася");
        store->Save();
    }
    // The first store was destroyed with its block, so these values are read from the file.
    auto again = PrefsStore::Open(path);
    EXPECT_EQ(again->GetInt("money"), 500);
    EXPECT_EQ(again->GetString("playerName"), "Вася");
    EXPECT_EQ(again->CheckIntegrity(), "ok");
}

// Each case leaves something at the store's path that SQLite cannot use as our store.
struct BrokenCase {
    const char* name;
    // A plain function pointer is enough because the case lambdas capture nothing.
    void (*make)(const fs::path& path);
};

const BrokenCase kBrokenCases[] = {
    {"Garbage", [](const fs::path& p) { WriteAll(p, std::string(8192, 'x')); }},
    {"TruncatedHeader", [](const fs::path& p) { WriteAll(p, "SQLite format 3"); }},
    {"DamagedPages",
     [](const fs::path& p) {
         {
             // The inner block closes the store before the file is read back as bytes. 400 values
             // of 200 characters make at least 80000 bytes, far more than the part left intact
             // below.
             auto store = PrefsStore::Open(p);
             for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'v'));
             store->Save();
         }
         std::string bytes = ReadAll(p);
         // Overwrites one byte in seven from offset 4196 on. The SQLite header at the start of the
         // file stays whole, so the file still looks like a database and the damage lies in later
         // pages.
         for (size_t i = 4096 + 100; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xA5);
         WriteAll(p, bytes);
         // A leftover write-ahead log could supply intact pages in place of the damaged ones, so
         // it goes, together with its shared-memory index.
         fs::remove(p.string() + "-wal");
         fs::remove(p.string() + "-shm");
     }},
    {"DirectoryInTheWay", [](const fs::path& p) { fs::create_directories(p / "inside"); }},
};

class PrefsStoreBroken : public testing::TestWithParam<BrokenCase> {};

TEST_P(PrefsStoreBroken, IsMovedAsideWithOneLogLineAndAFreshStoreStarts) {
    TempFolder folder;
    const fs::path path = folder.path() / "prefs.sqlite3";
    GetParam().make(path);

    // Capturing starts after the case is set up, so lines logged while making the broken file do
    // not count.
    LogCapture log;
    auto store = PrefsStore::Open(path);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("moved aside")) << log.lines()[0];

    EXPECT_FALSE(store->inMemory());
    EXPECT_TRUE(store->Keys().empty());
    ASSERT_TRUE(store->SetInt("after", 1));
    EXPECT_EQ(store->CheckIntegrity(), "ok");
    EXPECT_EQ(AsideFiles(folder.path()).size(), 1u);  // the old content is kept, not deleted

    // Closes the store before the path is opened again. The second opening must find the value and
    // log nothing, which shows that the repair happens once.
    store.reset();
    LogCapture quiet;
    auto reopened = PrefsStore::Open(path);
    EXPECT_EQ(reopened->GetInt("after"), 1);
    EXPECT_TRUE(quiet.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefsStoreBroken, testing::ValuesIn(kBrokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An emptied file opens as a fresh store, but the loss is said once in the log.
TEST(PrefsStore, EmptyFileStartsFreshWithOneLogLine) {
    TempFolder folder;
    const fs::path path = folder.path() / "prefs.sqlite3";
    // Creates the file with no bytes at all, unlike the other cases, where there is old content to
    // keep.
    WriteAll(path, "");
    LogCapture log;
    auto store = PrefsStore::Open(path);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("empty file (0 bytes)")) << log.lines()[0];
    EXPECT_FALSE(store->inMemory());
    ASSERT_TRUE(store->SetInt("after", 1));
    store.reset();
    // Drops the line from the first opening, so the check at the end covers the second one alone.
    log.Clear();
    EXPECT_EQ(PrefsStore::Open(path)->GetInt("after"), 1);
    EXPECT_TRUE(log.lines().empty());
}

TEST(PrefsStore, MovingAsideTwiceKeepsBothOldFiles) {
    TempFolder folder;
    const fs::path path = folder.path() / "prefs.sqlite3";
    LogCapture log;
    WriteAll(path, "first garbage");
    // Resetting the returned pointer closes the fresh store at once, so the path can be
    // overwritten with the next garbage.
    PrefsStore::Open(path).reset();
    WriteAll(path, "second garbage");
    PrefsStore::Open(path).reset();
    const auto aside = AsideFiles(folder.path());
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents{ReadAll(aside[0]), ReadAll(aside[1])};
    // A directory lists its entries in no set order, so the contents are sorted before they are
    // compared.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first garbage", "second garbage"}));
}

TEST(PrefsStore, UnusableLocationFallsBackToMemoryWithoutCrashing) {
    TempFolder folder;
    WriteAll(folder.path() / "file", "a file, not a folder");
    LogCapture log;
    // The parent in this path is a regular file, so no folder can be made there and no database
    // opened. The store must still take and return values.
    auto store = PrefsStore::Open(folder.path() / "file" / "prefs.sqlite3");
    EXPECT_TRUE(store->inMemory());
    EXPECT_TRUE(log.Contains("in memory"));
    EXPECT_TRUE(store->SetInt("k", 3));
    EXPECT_EQ(store->GetInt("k"), 3);
}

TEST(PlayerPrefs, WorksWithoutSetUpAndFollowsTheChosenStore) {
    // Drops any store chosen by an earlier test, since the choice is static state.
    PlayerPrefs::Use(nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("anything"), 0);  // an in-memory store made on demand
    PlayerPrefs::SetInt("k", 1);

    auto mine = PrefsStore::InMemory();
    mine->SetString("name", "x");
    // A raw pointer is handed over, so mine keeps ownership and has to outlive its use by
    // PlayerPrefs.
    PlayerPrefs::Use(mine.get());
    EXPECT_EQ(PlayerPrefs::GetString("name"), "x");
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    PlayerPrefs::SetFloat("f", 1.5f);
    // Reading through mine shows that the write went to the chosen store and not to a copy.
    EXPECT_EQ(mine->GetFloat("f"), 1.5f);

    // Switches to a new, empty store while mine still exists, so PlayerPrefs is not left with a
    // pointer to a destroyed one.
    PlayerPrefs::UseInMemory();
    EXPECT_FALSE(PlayerPrefs::HasKey("f"));
}
