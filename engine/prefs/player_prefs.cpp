/*
 * Forwards static preference calls to one current store, which is either owned here or borrowed
 * from the caller. If no store is set, the first access creates one in memory. Use replaces the
 * store for good, while Lend and Restore swap one in for a time and then bring back the earlier
 * store together with its ownership.
 */
#include "engine/prefs/player_prefs.h"

#include "engine/platform/platform.h"

namespace engine {
namespace {
struct Current {
    std::unique_ptr<PrefsStore> owned;
    // The store in use. It equals owned.get() when the store is owned here; when it is borrowed,
    // owned is empty and the lender must keep it alive.
    PrefsStore* store = nullptr;
};
Current& State() {
    static Current state;
    return state;
}
}  // namespace

// The reference lasts only until the store is replaced, so it should not be kept.
PrefsStore& PlayerPrefs::current() {
    Current& s = State();
    if (s.store == nullptr) {
        s.owned = PrefsStore::InMemory();
        s.store = s.owned.get();
    }
    return *s.store;
}

void PlayerPrefs::Use(PrefsStore* store) {
    Current& s = State();
    // Without this return the reset below would destroy the very store just made current.
    if (store != nullptr && store == s.owned.get()) return;  // already current, and ours to keep
    s.store = store;
    // Passing null also ends here: the owned store is dropped and the next access starts an empty
    // one in memory.
    s.owned.reset();
}

void PlayerPrefs::Use(std::unique_ptr<PrefsStore> store) {
    Current& s = State();
    // The pointer is read before the move, which leaves the parameter empty.
    s.store = store.get();
    s.owned = std::move(store);
}

PlayerPrefs::Previous PlayerPrefs::Lend(PrefsStore* store) {
    Current& s = State();
    // Ownership moves into the result, so dropping it instead of passing it to Restore destroys a
    // previously owned store.
    Previous previous{s.store, std::move(s.owned)};
    s.store = store;
    return previous;
}

void PlayerPrefs::Restore(Previous previous) {
    Current& s = State();
    s.store = previous.store;
    // Assigning here also destroys any store that was created or taken over since Lend.
    s.owned = std::move(previous.owned);
}

void PlayerPrefs::UseInMemory() {
    Use(PrefsStore::InMemory());
}

std::filesystem::path PlayerPrefs::DefaultStorePath() {
    return Platform::persistentDataPath() / kStoreFileName;
}

void PlayerPrefs::UseDefaultFile() {
    Use(PrefsStore::Open(DefaultStorePath()));
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return current().GetInt(key, defaultValue);
}
bool PlayerPrefs::SetInt(std::string_view key, int value) {
    return current().SetInt(key, value);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return current().GetFloat(key, defaultValue);
}
bool PlayerPrefs::SetFloat(std::string_view key, float value) {
    return current().SetFloat(key, value);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return current().GetString(key, defaultValue);
}
bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    return current().SetString(key, value);
}
std::optional<int> PlayerPrefs::FindInt(std::string_view key) {
    return current().FindInt(key);
}
bool PlayerPrefs::SetInts(std::span<const std::pair<std::string_view, int>> entries) {
    return current().SetInts(entries);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return current().HasKey(key);
}
bool PlayerPrefs::DeleteKey(std::string_view key) {
    return current().DeleteKey(key);
}
bool PlayerPrefs::DeleteAll() {
    return current().DeleteAll();
}
void PlayerPrefs::Save() {
    current().Save();
}

}  // namespace engine
