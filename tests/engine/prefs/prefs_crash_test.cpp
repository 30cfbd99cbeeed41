/*
 * Kills a process in the middle of writing preferences and checks what the store file holds
 * afterwards. The child writes in an endless loop and sends the number of each finished pass
 * through a pipe; the parent reads a set count of numbers, kills the child, reopens the file and
 * compares. Three rounds use the same file.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/prefs/player_prefs.h"
#include "engine/prefs/prefs_store.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Pairs reuse 20 keys, so from the 21st pass on they overwrite older values.
constexpr int kPairKeys = 20;

// Writes in a loop until killed; after each commit tells the parent its number.
[[noreturn]] void WriterChild(const fs::path& path, int reportFd) {
    auto store = PrefsStore::Open(path);
    for (int i = 0;; ++i) {
        store->SetInt("plain_" + std::to_string(i), i);
        const std::string a = "pair_a_" + std::to_string(i % kPairKeys);
        const std::string b = "pair_b_" + std::to_string(i % kPairKeys);
        // The second value is the complement of the first, so a half-written pair shows: for i =
        // 43, pair_a_3 is 43 and pair_b_3 is -44.
        const std::pair<std::string_view, int> pair[] = {{a, i}, {b, ~i}};
        store->SetInts(pair);
        store->SetString("text", std::string(static_cast<size_t>(i % 300), 'z'));
        // Sent after the writes of pass i have returned, so a number the parent has read covers
        // them. _exit skips the exit handlers inherited from the test program through fork.
        if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(2);
    }
}
}  // namespace

TEST(PrefsStoreCrash, KilledWriterLeavesAReadableStoreWithEveryCommittedWrite) {
    std::string pattern = (fs::temp_directory_path() / "bb-prefs-crash-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    const fs::path path = folder / "prefs.sqlite3";
    PlayerPrefs::UseInMemory();  // the child must not inherit an open file connection

    for (int round = 0; round < 3; ++round) {  // later rounds also recover from the last kill
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriterChild(path, fds[1]);
        }
        // With the parent's write end closed, read returns 0 if the child dies early, and the
        // assertion fails instead of waiting forever.
        close(fds[1]);
        int lastReported = -1;
        // Reads 150, 250, then 350 numbers. The child may be further ahead, since the pipe
        // buffers.
        for (int got = 0; got < 150 + round * 100; ++got) {
            int n = 0;
            ASSERT_EQ(read(fds[0], &n, sizeof n), static_cast<ssize_t>(sizeof n));
            lastReported = n;
        }
        kill(child, SIGKILL);  // mid-run: the child is writing as fast as it can
        int status = 0;
        waitpid(child, &status, 0);
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status));

        auto store = PrefsStore::Open(path);
        ASSERT_FALSE(store->inMemory());
        EXPECT_EQ(store->CheckIntegrity(), "ok");
        for (int i = 0; i <= lastReported; ++i) {
            ASSERT_EQ(store->GetInt("plain_" + std::to_string(i)), i) << "committed write " << i << " lost";
        }
        for (int k = 0; k < kPairKeys; ++k) {
            const auto a = store->FindInt("pair_a_" + std::to_string(k));
            const auto b = store->FindInt("pair_b_" + std::to_string(k));
            ASSERT_TRUE(a && b);
            EXPECT_EQ(*b, ~*a) << "a pair was torn by the kill";
            EXPECT_EQ(*a % kPairKeys, k);
            // With 149 as the last number, the 20 keys must hold at least 130 to 149; key 10 has
            // the oldest, 130.
            EXPECT_GE(*a, lastReported - kPairKeys + 1);  // no older than the last reported write
        }
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
}
