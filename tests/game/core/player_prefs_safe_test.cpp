/*
 * Exercises a store that writes each integer as two entries under hashed names, one holding the
 * value XORed with a salt and the other a hash of the plain value. The tests write through
 * PlayerPrefsSafe, then read or damage the raw entries through PlayerPrefs, which works on the
 * same data. A read has to find both entries and have them agree, otherwise the caller's default
 * comes back. Both the store and the salt override are process-wide, so the fixture sets up an
 * in-memory store before a test and drops the override after it.
 */
#include "game/core/player_prefs_safe.h"

#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cstdlib>
#include <string>

#include "engine/prefs/player_prefs.h"
#include "game/core/pref_keys.h"

using namespace game;

using engine::PlayerPrefs;

namespace {
class PlayerPrefsSafeTest : public testing::Test {
protected:
    void SetUp() override { PlayerPrefs::UseInMemory(); }
    void TearDown() override { PlayerPrefsSafe::OverrideSalt(std::nullopt); }
};

// Written apart from the game's version: 64-bit products truncated to 32 bits.
int32_t ReferenceIntHash(int32_t x) {
    // The 64-bit factor moves the multiplication into 64 bits, because an int32_t product that
    // overflows is undefined in C++. The right shifts are arithmetic, so a negative x brings
    // copies of its sign bit into the XOR.
    const int64_t k = PlayerPrefsSafe::kIntHashMultiplier;
    x ^= x >> 16;
    x = static_cast<int32_t>(static_cast<int64_t>(x) * k);
    x ^= x >> 16;
    x = static_cast<int32_t>(static_cast<int64_t>(x) * k);
    x ^= x >> 16;
    return x;
}

bool IsUpperHex64(const std::string& s) {
    if (s.size() != 64) return false;
    for (char c : s) {
        // The cast is needed because isdigit is undefined for a negative char. Lower-case hex
        // fails here, which pins the case of the key names as well.
        if (!std::isdigit(static_cast<unsigned char>(c)) && !(c >= 'A' && c <= 'F')) return false;
    }
    return true;
}
}  // namespace

TEST_F(PlayerPrefsSafeTest, MoneyIsStoredUnderHashedKeysMaskedWithACheckEntry) {
    ASSERT_TRUE(PlayerPrefsSafe::SetInt(keys::plmSelf, 500));
    EXPECT_EQ(PlayerPrefsSafe::GetInt(keys::plmSelf), 500);
    EXPECT_TRUE(PlayerPrefsSafe::HasKey(keys::plmSelf));

    const std::string masked = PlayerPrefsSafe::StringHash("plmSelf");
    // The check entry's name is the hash of the key with an underscore put in front.
    const std::string check = PlayerPrefsSafe::StringHash("_plmSelf");
    EXPECT_TRUE(IsUpperHex64(masked)) << masked;
    EXPECT_TRUE(IsUpperHex64(check)) << check;
    EXPECT_EQ(engine::PlayerPrefs::current().Keys().size(), 2u);  // nothing in the clear
    EXPECT_EQ(PlayerPrefs::GetInt(masked), 500 ^ PlayerPrefsSafe::salt());
    // The hash is taken over the plain 500, not over the masked number, so a wrong mask is noticed
    // too.
    EXPECT_EQ(PlayerPrefs::GetInt(check), PlayerPrefsSafe::IntHash(500));
}

TEST_F(PlayerPrefsSafeTest, EditsAndMismatchesReadAsTheDefault) {
    struct Case {
        const char* name;
        // The lambdas below capture nothing, which is what lets them convert to a plain function
        // pointer.
        void (*tamper)();
    };
    const Case cases[] = {
        {"masked entry edited", [] { PlayerPrefs::SetInt(PlayerPrefsSafe::StringHash("plmSelf"), 999999); }},
        {"check entry edited", [] { PlayerPrefs::SetInt(PlayerPrefsSafe::StringHash("_plmSelf"), 1); }},
        {"check entry deleted", [] { PlayerPrefs::DeleteKey(PlayerPrefsSafe::StringHash("_plmSelf")); }},
        {"masked entry made a text",
         [] { PlayerPrefs::SetString(PlayerPrefsSafe::StringHash("plmSelf"), "500"); }},
        {"written with another mask",
         [] { PlayerPrefsSafe::OverrideSalt(PlayerPrefsSafe::kBuiltInSalt ^ 0x10); }},
    };
    for (const Case& c : cases) {
        // Each case starts from an undamaged pair. The salt is reset as well, so that the write in
        // the mask case uses the normal one.
        PlayerPrefs::UseInMemory();
        PlayerPrefsSafe::OverrideSalt(std::nullopt);
        PlayerPrefsSafe::SetInt(keys::plmSelf, 500);
        c.tamper();
        EXPECT_EQ(PlayerPrefsSafe::GetInt(keys::plmSelf), 0) << c.name;
        // The second default shows that the result is the caller's fallback and not a decoded
        // number. For the mask case, a write under the built-in salt decodes to 500 ^ 0x10 = 484,
        // which does not match the hash stored for 500.
        EXPECT_EQ(PlayerPrefsSafe::GetInt(keys::plmSelf, 77), 77) << c.name;
        EXPECT_FALSE(PlayerPrefsSafe::HasKey(keys::plmSelf)) << c.name;
    }
    // The next write stores a fresh, consistent pair.
    PlayerPrefsSafe::SetInt(keys::plmSelf, 20);
    // The last case's salt override is still active here; write and read share it, so the pair
    // agrees.
    EXPECT_EQ(PlayerPrefsSafe::GetInt(keys::plmSelf), 20);
}

TEST_F(PlayerPrefsSafeTest, NeverWrittenKeysGiveTheDefault) {
    EXPECT_EQ(PlayerPrefsSafe::GetInt(keys::lb), 0);
    EXPECT_EQ(PlayerPrefsSafe::GetInt(keys::lb, -3), -3);
    EXPECT_EQ(PlayerPrefsSafe::GetFloat("k"), 0.0f);
    EXPECT_EQ(PlayerPrefsSafe::GetFloat("k", 2.5f), 2.5f);
    EXPECT_FALSE(PlayerPrefsSafe::HasKey(keys::lb));
}

TEST_F(PlayerPrefsSafeTest, FloatsKeepTheirExactBits) {
    for (float v : {0.5f, 0.1f, -1e-38f, 3.4e38f, -0.0f}) {
        PlayerPrefsSafe::SetFloat("k", v);
        // Comparing bits catches a lost sign, since -0.0f == 0.0f is true.
        EXPECT_EQ(std::bit_cast<uint32_t>(PlayerPrefsSafe::GetFloat("k")), std::bit_cast<uint32_t>(v)) << v;
    }
    // A float and an int under one key share the same entries: the last write wins.
    PlayerPrefsSafe::SetInt("k", std::bit_cast<int32_t>(0.5f));
    EXPECT_EQ(PlayerPrefsSafe::GetFloat("k"), 0.5f);
}

TEST_F(PlayerPrefsSafeTest, DeleteKeyRemovesBothEntriesAndLeavesOthers) {
    PlayerPrefsSafe::SetInt(keys::DailyTaskValue(3), 4);
    PlayerPrefsSafe::SetInt("Block_x1", 2);
    ASSERT_TRUE(PlayerPrefsSafe::DeleteKey(keys::DailyTaskValue(3)));
    EXPECT_FALSE(PlayerPrefsSafe::HasKey("dailyTaskValue_3"));
    // Two values made four entries, and deleting one value has to take both of its entries.
    EXPECT_EQ(PlayerPrefs::current().Keys().size(), 2u);
    EXPECT_EQ(PlayerPrefsSafe::GetInt("Block_x1"), 2);
}

TEST(PlayerPrefsSafeHashes, IntHashAndStringHash) {
    for (int32_t x : {0, 1, -1, 500, 123456789, INT32_MIN, INT32_MAX}) {
        EXPECT_EQ(PlayerPrefsSafe::IntHash(x), ReferenceIntHash(x)) << x;
    }
    // Zero stays zero through each XOR, shift and multiplication.
    EXPECT_EQ(PlayerPrefsSafe::IntHash(0), 0);
    EXPECT_EQ(PlayerPrefsSafe::StringHash("abc"),
              "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
    // UTF-8 bytes, not a wide form.
    EXPECT_EQ(PlayerPrefsSafe::StringHash("ё"), PlayerPrefsSafe::StringHash(std::string("\xD1\x91")));
}

TEST(PlayerPrefsSafeSetting, StoreMaskText) {
    struct Case {
        const char* text;
        std::optional<int32_t> mask;
    };
    // Hex covers the whole 32-bit pattern, so 0xFFFFFFFF reads as -1, while decimal stops at the
    // signed range and refuses 2147483648. Trailing characters and a sign before hex are refused.
    const Case cases[] = {
        {"123", 123},
        {"-5", -5},
        {"0x2D7A93C5", 0x2D7A93C5},
        {"0xFFFFFFFF", -1},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"0x100000000", std::nullopt},
        {"", std::nullopt},
        {"12 ", std::nullopt},
        {"abc", std::nullopt},
        {"-0x1", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(PlayerPrefsSafe::ParseSalt(c.text), c.mask) << c.text;
    // The built-in salt is expected only when the environment does not set the variable.
    if (std::getenv(PlayerPrefsSafe::kSaltVariable) == nullptr) {
        EXPECT_EQ(PlayerPrefsSafe::salt(), PlayerPrefsSafe::kBuiltInSalt);
    }
}
