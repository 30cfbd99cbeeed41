/*
 * Checks how numbers turn into text per language, which culture is current, and the hex form of
 * SHA-256 digests. The current culture and the platform options are static state, so the test that
 * changes them puts both back at its end.
 */
#include "engine/platform/culture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/platform/hash.h"
#include "engine/platform/platform.h"

using namespace engine;

TEST(Culture, DefaultNumberFormat) {
    const Culture en = Culture::ForLanguage("English");
    const Culture ru = Culture::ForLanguage("Russian");
    struct Case {
        float value;
        const char* english;
        const char* russian;
    };
    // Seven significant digits are kept: 1234567 is written out, while 12345678 needs eight and
    // becomes 1.234568E+07. Small values switch to an exponent between 0.0001 and 0.00001, and
    // negative zero loses its sign.
    const Case cases[] = {
        {0.5f, "0.5", "0,5"},
        {100.0f, "100", "100"},
        {-2.25f, "-2.25", "-2,25"},
        {0.1f, "0.1", "0,1"},
        {1.0f / 3.0f, "0.3333333", "0,3333333"},
        {0.0001f, "0.0001", "0,0001"},
        {0.00001f, "1E-05", "1E-05"},
        {12345678.0f, "1.234568E+07", "1,234568E+07"},
        {1234567.0f, "1234567", "1234567"},
        {-0.0f, "0", "0"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN", "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity", "Infinity"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(en.Format(c.value), c.english);
        EXPECT_EQ(ru.Format(c.value), c.russian);
    }
    EXPECT_EQ(en.Format(0.1), "0.1");
    EXPECT_EQ(Culture::ForLanguage("German").decimalSeparator, ",");
    EXPECT_EQ(Culture::ForLanguage("Japanese").decimalSeparator, ".");
}

TEST(Culture, CurrentFollowsTheSystemLanguageUnlessSet) {
    PlatformOptions options;
    options.language = "ru";
    Platform::Configure(options);
    EXPECT_EQ(Culture::Current().Format(1.5f), "1,5");
    // An explicit culture wins over the Russian system language until ResetCurrent.
    Culture::SetCurrent(Culture::ForLanguage("English"));
    EXPECT_EQ(Culture::Current().Format(1.5f), "1.5");
    Culture::ResetCurrent();
    Platform::Configure({});
}

TEST(Sha256Hex, KnownDigests) {
    EXPECT_EQ(Sha256Hex(""), "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855");
    EXPECT_EQ(Sha256Hex("abc"), "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
    // The length of 3 keeps the bytes after the embedded zero in the view; the digest is 32 bytes,
    // so 64 hex digits.
    EXPECT_EQ(Sha256Hex(std::string_view("a\0b", 3)).size(), 64u);
}
