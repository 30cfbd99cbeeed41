#pragma once
// Integers and floats kept in the preference store in protected form: under the SHA-256 of
// the key, masked with the store mask, beside a check entry. A pair that does not match (an
// edit by hand, another build's mask) reads as the default.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/prefs_store.h"

namespace game {

class PlayerPrefsSafe {
public:
    // Every write, protected or plain, made while it lives lands in one commit of the current
    // store, or none does: a change that moves value (money and blocks) never half-happens.
    // Rolls back unless Commit() is called.
    class Batch {
    public:
        Batch();
        bool Commit() { return transaction_.Commit(); }

    private:
        engine::PrefsStore::Transaction transaction_;
    };

    static constexpr int32_t kBuiltInSalt = 0x2D7A93C5;
    static constexpr uint32_t kIntHashMultiplier = 0x045D9F3Bu;
    // Environment setting that replaces the built-in store mask (decimal or 0x-hex).
    static constexpr const char* kSaltVariable = "BLOCKBRAWL_STORE_MASK";

    // The store mask: the setting read once at first use, else the built-in value.
    static int32_t salt();
    // Text of the setting: decimal (may be negative) or 0x-hex of the 32-bit pattern.
    static std::optional<int32_t> ParseSalt(std::string_view text);
    // Tests: another mask, or none to go back to the setting.
    static void OverrideSalt(std::optional<int32_t> mask);

    static bool SetInt(std::string_view key, int32_t value);
    // Adds to the protected integer; refused (false, nothing written) past the int range.
    static bool AddInt(std::string_view key, int32_t amount);
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static bool SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);

    static int32_t IntHash(int32_t x);
    // 64 upper-case hex digits of the SHA-256 of the UTF-8 bytes.
    static std::string StringHash(std::string_view x);

    // The stored bit pattern under `key`, when present and its check matches.
    static std::optional<int32_t> ReadChecked(std::string_view key);
};

}  // namespace game
