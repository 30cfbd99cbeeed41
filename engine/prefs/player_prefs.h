#pragma once
// The game-wide preference store: static calls on the current PrefsStore. With none chosen an
// in-memory store starts by itself, so tests need no set-up. Main thread only.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/prefs_store.h"

namespace engine {

class PlayerPrefs {
public:
    static constexpr const char* kStoreFileName = "prefs.sqlite3";

    static int GetInt(std::string_view key, int defaultValue = 0);
    static bool SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static bool SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool SetString(std::string_view key, std::string_view value);
    static std::optional<int> FindInt(std::string_view key);
    static bool SetInts(std::span<const std::pair<std::string_view, int>> entries);
    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();
    static void Save();

    // Borrows a store the caller keeps alive; nullptr drops back to a fresh in-memory store.
    static void Use(PrefsStore* store);
    // Takes ownership.
    static void Use(std::unique_ptr<PrefsStore> store);
    static void UseInMemory();
    // For a while another store is current (a replay's, in memory); Restore puts the earlier
    // one back, still owned if it was.
    struct Previous {
        PrefsStore* store = nullptr;
        std::unique_ptr<PrefsStore> owned;
    };
    static Previous Lend(PrefsStore* store);
    static void Restore(Previous previous);
    // The store file of the data folder, the one the game and prefs-tool share.
    static std::filesystem::path DefaultStorePath();
    static void UseDefaultFile();

    static PrefsStore& current();
};

}  // namespace engine
