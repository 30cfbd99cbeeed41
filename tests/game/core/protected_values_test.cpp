/*
 * Checks two value types that keep a number as a pair of 32-bit words, the plain bits XORed with a
 * salt and the salt itself. Assigning a plain number draws a new salt, while copying an object
 * keeps its pair; reading XORs the words back together. Arithmetic and comparison go through that
 * conversion, so they see plain values, whereas the hash code depends on the stored pair.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/platform/culture.h"
#include "game/core/safe_float.h"
#include "game/core/safe_int.h"
#include "game/core/safe_salt.h"

using namespace game;

TEST(SafeInt, HoldsThePlainValueOnlyMasked) {
    for (int32_t plain :
         {0, 1, -7, 500, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
        const SafeInt s = plain;
        EXPECT_EQ(static_cast<int32_t>(s), plain);
        EXPECT_EQ(s.StoredValue() ^ s.StoredSalt(), plain);
        // Widening to 64 bits comes first because the absolute value of the smallest int32_t does
        // not fit in 32 bits.
        EXPECT_LE(std::abs(static_cast<int64_t>(s.StoredSalt())), SafeSalt::kRange);
    }
    // Nothing in the object's bytes is the plain number (salt 0 is a 1 in 2^31 chance).
    const SafeInt money = 123456;
    int32_t words[2];
    std::memcpy(words, &money, sizeof words);
    // Two words and nothing more: a further field or padding would break the memcpy comparison.
    EXPECT_EQ(sizeof(SafeInt), 2 * sizeof(int32_t));
    EXPECT_EQ(words[0], money.StoredValue());  // field order: value, then salt
    EXPECT_EQ(words[1], money.StoredSalt());
    if (money.StoredSalt() != 0) {
        EXPECT_NE(words[0], 123456);
    }
}

TEST(SafeInt, EveryAssignmentDrawsAFreshSalt) {
    SafeInt a = 3;
    const SafeInt b = 3;
    bool differed = a.StoredSalt() != b.StoredSalt();
    // Two draws can be equal by chance, so up to eight more are tried before the test fails.
    for (int i = 0; i < 8 && !differed; ++i) {
        const int32_t before = a.StoredSalt();
        a = 3;
        differed = a.StoredSalt() != before;
    }
    EXPECT_TRUE(differed);
    EXPECT_TRUE(a.Equals(3));
    EXPECT_TRUE(b.Equals(3));
    EXPECT_EQ(a, b);  // compares by plain value
}

TEST(SafeInt, ZeroInitialisedReadsZeroAndArithmeticWorksThroughConversion) {
    SafeInt zero{};
    EXPECT_EQ(static_cast<int32_t>(zero), 0);
    EXPECT_EQ(zero.ToString(), "0");
    SafeInt money = 10;
    money += 5;
    money = money - 20;
    EXPECT_EQ(money.ToString(), "-5");
    EXPECT_LT(money, 0);
}

TEST(SafeInt, EqualsTakesOnlyAPlainInt) {
    const SafeInt three = 3;
    EXPECT_TRUE(three.Equals(3));
    EXPECT_FALSE(three.Equals(4));
    // The argument's type has to match as well as its value, so a long 3 is not equal, and neither
    // is another SafeInt.
    EXPECT_FALSE(three.Equals(3L));
    EXPECT_FALSE(three.Equals(3.0f));
    EXPECT_FALSE(three.Equals(static_cast<short>(3)));
    EXPECT_FALSE(three.Equals(SafeInt(3)));
}

TEST(SafeInt, HashCodeFollowsTheStoredPair) {
    const SafeInt a = 42;
    // The copy shares value and salt with a, so the hashes match until the assignment of 42 below
    // draws a new salt.
    SafeInt copy = a;
    EXPECT_EQ(copy.GetHashCode(), a.GetHashCode());
    bool differed = false;
    for (int i = 0; i < 8 && !differed; ++i) {
        copy = 42;
        differed = copy.GetHashCode() != a.GetHashCode();
    }
    EXPECT_TRUE(differed);
}

TEST(SafeFloat, BitPatternsSurviveExactly) {
    const float cases[] = {0.5f,
                           -0.0f,
                           0.1f,
                           std::numeric_limits<float>::denorm_min(),
                           std::numeric_limits<float>::max(),
                           -std::numeric_limits<float>::infinity()};
    for (float plain : cases) {
        const SafeFloat s = plain;
        EXPECT_EQ(std::bit_cast<uint32_t>(static_cast<float>(s)), std::bit_cast<uint32_t>(plain)) << plain;
        // The mask works on the float's bit pattern, with no numeric conversion to int.
        EXPECT_EQ(s.StoredValue() ^ s.StoredSalt(), std::bit_cast<int32_t>(plain));
    }
    const SafeFloat nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(std::isnan(static_cast<float>(nan)));
    // Equals treats NaN as equal to NaN, unlike the == operator.
    EXPECT_TRUE(nan.Equals(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(static_cast<float>(SafeFloat{}), 0.0f);
}

TEST(SafeFloat, EqualsAndToString) {
    SafeFloat energy = 0.5f;
    EXPECT_TRUE(energy.Equals(0.5f));
    EXPECT_FALSE(energy.Equals(0.5));  // a double is not a float
    EXPECT_FALSE(energy.Equals(0));
    energy += 1.0f;
    EXPECT_TRUE(energy.Equals(1.5f));

    // The current culture is shared by the process and decides the decimal separator, so the test
    // resets it at the end.
    engine::Culture::SetCurrent(engine::Culture::ForLanguage("Russian"));
    EXPECT_EQ(energy.ToString(), "1,5");
    engine::Culture::SetCurrent(engine::Culture::ForLanguage("English"));
    EXPECT_EQ(energy.ToString(), "1.5");
    // Seven digits are expected, not the nine that can be needed to restore a float exactly.
    EXPECT_EQ(SafeFloat(1.0f / 3.0f).ToString(), "0.3333333");
    engine::Culture::ResetCurrent();
}
