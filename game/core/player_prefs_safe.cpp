/*
 * Stores each number as two integer entries: its masked bit pattern under the hash of the key, and
 * IntHash of the plain pattern under the hash of "_" plus the key. WritePattern passes both to one
 * SetInts call; ReadChecked unmasks the first and returns it if its hash equals the second. Ints
 * and floats share this path, a float travelling as its 32 bits. Reads and writes take the mask
 * from salt(), so changing it in between unmasks a stored entry to a different number.
 */
#include "game/core/player_prefs_safe.h"

#include <bit>
#include <charconv>
#include <cstdlib>
#include <utility>

#include "engine/core/log.h"
#include "engine/platform/hash.h"
#include "engine/prefs/player_prefs.h"
#include "game/core/checked_math.h"

namespace game {

namespace {
std::optional<int32_t>& OverriddenSalt() {
    static std::optional<int32_t> mask;
    return mask;
}

}  // namespace

std::optional<int32_t> PlayerPrefsSafe::ParseSalt(std::string_view text) {
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    int base = 10;
    // The size test keeps a bare "0x" in base 10, where parsing stops at the "x" and the text is
    // refused.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    uint64_t magnitude = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    // from_chars takes no sign for an unsigned type, so "--5" fails here, and the end test refuses
    // trailing text such as "12abc".
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (base == 16) {
        // A 32-bit pattern.
        if (negative || magnitude > 0xFFFFFFFFull) return std::nullopt;
        // "0xFFFFFFFF" gives -1: the bits are kept, not the magnitude.
        return std::bit_cast<int32_t>(static_cast<uint32_t>(magnitude));
    }
    const int64_t signedValue = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    if (magnitude > 0x80000000ull || signedValue < INT32_MIN || signedValue > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(signedValue);
}

namespace {

int32_t SettingSalt() {
    // Initialised once, so later changes to the environment have no effect. An unset or empty
    // setting falls back silently, an unreadable one with a warning.
    static const int32_t mask = [] {
        const char* text = std::getenv(PlayerPrefsSafe::kSaltVariable);
        if (text == nullptr || *text == '\0') return PlayerPrefsSafe::kBuiltInSalt;
        if (auto parsed = PlayerPrefsSafe::ParseSalt(text)) return *parsed;
        engine::Log::Warning(std::string(PlayerPrefsSafe::kSaltVariable) +
                             " is not a 32-bit integer; using the built-in store mask");
        return PlayerPrefsSafe::kBuiltInSalt;
    }();
    return mask;
}

// The check for "lb" lies under the hash of "_lb", so no protected key may be another one with "_"
// in front: the two would share an entry.
std::string CheckKey(std::string_view key) {
    std::string k;
    k.reserve(key.size() + 1);
    k += '_';
    k += key;
    return PlayerPrefsSafe::StringHash(k);
}

bool WritePattern(std::string_view key, int32_t v) {
    const std::string masked = PlayerPrefsSafe::StringHash(key);
    const std::string check = CheckKey(key);
    // The entries hold views, so both hash strings must stay alive until SetInts returns.
    const std::pair<std::string_view, int> entries[] = {
        {masked, v ^ PlayerPrefsSafe::salt()},
        {check, PlayerPrefsSafe::IntHash(v)},
    };
    return engine::PlayerPrefs::SetInts(entries);
}
}  // namespace

int32_t PlayerPrefsSafe::salt() {
    // Looked up on every call, so an override or its removal takes effect at once.
    if (OverriddenSalt()) return *OverriddenSalt();
    return SettingSalt();
}

void PlayerPrefsSafe::OverrideSalt(std::optional<int32_t> mask) {
    OverriddenSalt() = mask;
}

int32_t PlayerPrefsSafe::IntHash(int32_t x) {
    // Unsigned arithmetic wraps exactly as 32-bit two's complement; the shifts stay arithmetic.
    uint32_t u = static_cast<uint32_t>(x);
    // For a negative value the shift brings in ones: 0xFFFF0000 shifts to 0xFFFFFFFF, and the XOR
    // leaves 0x0000FFFF. Stored checks depend on these exact steps.
    u ^= static_cast<uint32_t>(std::bit_cast<int32_t>(u) >> 16);
    u *= kIntHashMultiplier;
    u ^= static_cast<uint32_t>(std::bit_cast<int32_t>(u) >> 16);
    u *= kIntHashMultiplier;
    u ^= static_cast<uint32_t>(std::bit_cast<int32_t>(u) >> 16);
    return std::bit_cast<int32_t>(u);
}

std::string PlayerPrefsSafe::StringHash(std::string_view x) {
    return engine::Sha256Hex(x);
}

std::optional<int32_t> PlayerPrefsSafe::ReadChecked(std::string_view key) {
    const std::optional<int> masked = engine::PlayerPrefs::FindInt(StringHash(key));
    if (!masked) return std::nullopt;
    const int32_t v = *masked ^ salt();
    const int32_t check = engine::PlayerPrefs::GetInt(CheckKey(key), 0);
    if (check != IntHash(v)) return std::nullopt;
    return v;
}

bool PlayerPrefsSafe::SetInt(std::string_view key, int32_t value) {
    return WritePattern(key, value);
}

// Binds to the store that is current at construction.
PlayerPrefsSafe::Batch::Batch() : transaction_(engine::PlayerPrefs::current()) {}

bool PlayerPrefsSafe::AddInt(std::string_view key, int32_t amount) {
    // A missing or mismatched entry counts as 0 here, so the sum then starts from 0. Adding 1 to
    // 2147483647 gives no sum and leaves the entry alone.
    const std::optional<int32_t> sum = CheckedAdd(GetInt(key), amount);
    if (!sum) {
        engine::Log::Warning("Protected value " + std::string(key) +
                             " would pass the int range; not changed");
        return false;
    }
    return SetInt(key, *sum);
}

int32_t PlayerPrefsSafe::GetInt(std::string_view key, int32_t defaultValue) {
    return ReadChecked(key).value_or(defaultValue);
}

bool PlayerPrefsSafe::SetFloat(std::string_view key, float value) {
    // The entry does not record its type: 1.0f read through GetInt gives 1065353216.
    return WritePattern(key, std::bit_cast<int32_t>(value));
}

float PlayerPrefsSafe::GetFloat(std::string_view key, float defaultValue) {
    const std::optional<int32_t> bits = ReadChecked(key);
    return bits ? std::bit_cast<float>(*bits) : defaultValue;
}

bool PlayerPrefsSafe::HasKey(std::string_view key) {
    return ReadChecked(key).has_value();
}

bool PlayerPrefsSafe::DeleteKey(std::string_view key) {
    // Both deletions run before the results are combined; a direct && would skip the check entry
    // when the first returns false.
    const bool a = engine::PlayerPrefs::DeleteKey(StringHash(key));
    const bool b = engine::PlayerPrefs::DeleteKey(CheckKey(key));
    return a && b;
}

}  // namespace game
