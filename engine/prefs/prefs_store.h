#pragma once
// The persistent key-value store of integers, floats and texts: one SQLite file in WAL mode,
// each write committed at once so a crash keeps everything written before it, unless a
// Transaction groups several writes into one commit. Absent keys, and keys holding another
// type, read as the given default.
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class PrefsType { None, Int, Float, String };

class PrefsStore {
public:
    // Every write between its creation and Commit() lands in one commit, or none of them does:
    // destroyed without Commit(), or after a failed write, it rolls back. Reads inside see the
    // pending writes. Nested ones join the outermost, which alone commits.
    class Transaction {
    public:
        explicit Transaction(PrefsStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // True when every write of the group is (or, nested, will be) committed.
        bool Commit();

    private:
        PrefsStore* store_;
        bool ended_ = false;
    };

    // Never fails: a file that cannot be opened or is damaged is moved aside (name + ".broken-"
    // + UTC time) and a fresh store starts in its place, with one log line; if even that fails
    // the store lives in memory for this run.
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& path);
    static std::unique_ptr<PrefsStore> InMemory();

    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0);
    float GetFloat(std::string_view key, float defaultValue = 0.0f);
    std::string GetString(std::string_view key, std::string_view defaultValue = "");
    // True once the value is committed; a failure is logged.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    // The integer under `key`; none when absent or of another type.
    std::optional<int> FindInt(std::string_view key);
    // All of them or none: one commit, so a crash never keeps half of a related pair.
    bool SetInts(std::span<const std::pair<std::string_view, int>> entries);

    bool HasKey(std::string_view key);
    PrefsType TypeOf(std::string_view key);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    std::vector<std::string> Keys();  // sorted

    // Writes are already durable; this folds the write-ahead log into the main file.
    void Save();
    // "ok" or SQLite's description of the damage.
    std::string CheckIntegrity();

    bool inMemory() const;
    const std::filesystem::path& path() const;  // empty in memory

private:
    struct Impl;
    void BeginGroup();
    bool EndGroup(bool commit);
    explicit PrefsStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
