/*
 * Checks the text form of a vehicle's block list: per block a name and seven numbers split by
 * colons, with a bar after each written piece. The number tests cover the decimal-comma format
 * that the string tests then use inside whole records. Writing, reading and refusing are tried
 * apart, and the last test chains them under several locales. Writing rounds to hundredths, so
 * values may change on the first trip, but the text stays the same on the second.
 */
#include "game/core/vehicle_string.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "engine/core/log.h"

namespace {
// The UTF-8 bytes of the no-break space that groups thousands. It is a string of its own because
// digits typed straight after \xA0 in one literal would be read as part of the hex escape.
const std::string kNbsp = "\xC2\xA0";

// Rounding works on the stored float: 0.125 and 0.375 are exact ties and go to the even digit
// (0,12 and 0,38), while 1.005f is stored just below the tie and gives 1,00. A result that rounds
// to zero loses its minus sign.
TEST(VehicleStringNumber, FormatsLikeRuRuN) {
    struct Case {
        float value;
        std::string text;
    } cases[] = {
        {0.5f, "0,50"},
        {-0.5f, "-0,50"},
        {-1.25f, "-1,25"},
        {0.0f, "0,00"},
        {-0.0f, "0,00"},
        {-0.004f, "0,00"},
        {0.125f, "0,12"},
        {0.375f, "0,38"},
        {0.7071f, "0,71"},
        {1.005f, "1,00"},
        {999.995f, "999,99"},
        {999.999f, "1" + kNbsp + "000,00"},
        {1234.5f, "1" + kNbsp + "234,50"},
        {-1234567.0f, "-1" + kNbsp + "234" + kNbsp + "567,00"},
        {100.0f, "100,00"},
        {std::numeric_limits<float>::quiet_NaN(), "0,00"},
    };
    for (const Case& c : cases) EXPECT_EQ(VehicleString::FormatNumber(c.value), c.text) << c.value;
}

// Plain white space may surround a number, but the no-break space counts only between digits. A
// value too small for a float reads as 0, one too large (1e40) is refused.
TEST(VehicleStringNumber, ParsesRuRuAndRefusesOtherForms) {
    struct Case {
        std::string text;
        float value;
    } good[] = {
        {"0,50", 0.5f},
        {"-1,25", -1.25f},
        {" 2,5 ", 2.5f},
        {"+3", 3.0f},
        {"1" + kNbsp + "234,5", 1234.5f},
        {",5", 0.5f},
        {"5,", 5.0f},
        {"1,5e2", 150.0f},
        {"1E-2", 0.01f},
        {"\t7\n", 7.0f},
        {"0,71", 0.71f},
        {"1e-60", 0.0f},
    };
    for (const Case& c : good) {
        auto v = VehicleString::ParseNumber(c.text);
        ASSERT_TRUE(v) << c.text;
        EXPECT_EQ(*v, c.value) << c.text;
    }
    for (std::string bad :
         std::vector<std::string>{"", " ", "0.50", "1,2,3", "--1", "1e", "e5", "abc", "1" + kNbsp,
                                  kNbsp + "1", "1 234,5", "1e40", "NaN", "Infinity", "1,5x", ",", "-"})
        EXPECT_FALSE(VehicleString::ParseNumber(bad)) << bad;
}

// By default one is taken off totalBlock for the cabin, so 2 writes one piece and 1 writes none;
// with true the count is taken as it stands. The quaternion is built with w first but written with
// w last.
TEST(VehicleStringText, WritesTheExamplePiece) {
    SaveArrVehicle r;
    r.Append("Block_x1", {0.5f, -1.25f, 0}, engine::Quaternion(1, 0, 0, 0));
    r.totalBlock = 2;  // a file record counts the cabin
    EXPECT_EQ(VehicleString::Write(r), "Block_x1:0,50:-1,25:0,00:0,00:0,00:0,00:1,00|");
    r.totalBlock = 1;
    EXPECT_EQ(VehicleString::Write(r), "");  // the cabin alone
    r.totalBlock = 1;
    EXPECT_EQ(VehicleString::Write(r, true), "Block_x1:0,50:-1,25:0,00:0,00:0,00:0,00:1,00|");
}

TEST(VehicleStringText, ReadsTheSpecimensAndSkipsNamelessPieces) {
    auto r = VehicleString::Read(
        "Block_x1:0,50:-1,25:0,00:0,00:0,00:0,00:1,00|Wheel_ordinary:1,00:0,00:0,00:0,00:0,00:0,71:0,71|");
    ASSERT_TRUE(r.ok()) << r.error();
    // A record that was read counts only its pieces, without the cabin, so writing it back needs
    // the true flag.
    EXPECT_EQ(r->totalBlock, 2);
    EXPECT_EQ(r->nameBlock, (std::vector<std::string>{"Block_x1", "Wheel_ordinary"}));
    EXPECT_EQ(r->posY[0], -1.25f);
    EXPECT_EQ(r->rotZ[1], 0.71f);
    EXPECT_TRUE(r->ListsMatch());

    struct Case {
        std::string text;
        size_t entries;
    } cases[] = {
        {"", 0},
        {"|", 0},
        {"|:1,00:2,00|", 0},                          // empty name: skipped, not read
        {":x|Block_x1:1:2:3:4:5:6:7", 1},             // no final "|" needed
        {"Block_x1:1:2:3:4:5:6:7:extra:fields|", 1},  // after the eighth: ignored
        {"||Block_x1:1:2:3:4:5:6:7||", 1},
    };
    for (const Case& c : cases) {
        auto v = VehicleString::Read(c.text);
        ASSERT_TRUE(v.ok()) << c.text << ": " << v.error();
        EXPECT_EQ(v->EntryCount(), c.entries) << c.text;
        EXPECT_EQ(v->totalBlock, static_cast<int32_t>(c.entries));
    }
}

// Pieces and fields are numbered from 0, and field 0 is the name. 1e99 already fails as a number;
// 3e38 fits a float, so the range check has to catch it as a position, and as a rotation its
// square overflows the length.
TEST(VehicleStringText, RefusesTheWholeStringOnOneBadPiece) {
    std::string many;
    for (int i = 0; i < 501; ++i) many += "Block_x1:0:0:0:0:0:0:1|";
    struct Case {
        std::string text, reason;
    } cases[] = {
        {"Block_x1:0.50:0:0:0:0:0:1|", "field 1 is not a number"},  // a point, not a comma
        {"Block_x1:0,50:0:0:0:0:0|", "7 fields, 8 needed"},
        {"Block_x1:0:0:0:0:0:0:1|Wheel_ordinary:1:2|", "piece 1"},
        {"Block_x1:0:0::0:0:0:1|", "field 3 is not a number"},
        {"Block_x1:0:0:1e99:0:0:0:1|", "field 3 is not a number"},
        {many, "more than 500 entries"},
        {"Block_x1:10000,01:0:0:0:0:0:1|", "entry 0: posX"},
        {"Block_x1:0:0:0:0:0:0:1|Block_x1:0:-1" + kNbsp + "000" + kNbsp + "000:0:0:0:0:1|", "entry 1: posY"},
        {"Block_x1:0:0:3e38:0:0:0:1|", "beyond 10000 units"},
        {"Block_x1:0:0:0:0:0:0:0|", "rotation of zero length"},
        {"Block_x1:0:0:0:0,00:0,00:0,00:0,00|", "rotation of zero length"},
        {"Block_x1:0:0:0:0:3e38:0:1|", "length is not finite"},
        {std::string(300 * 1024, 'a'), "above the limit"},
    };
    for (const Case& c : cases) {
        auto v = VehicleString::Read(c.text);
        ASSERT_FALSE(v.ok()) << c.text.substr(0, 60);
        EXPECT_NE(v.error().find(c.reason), std::string::npos) << v.error();
    }
    // At the limit, and a rotation that is merely not unit, the string reads as written.
    auto edge = VehicleString::Read("Block_x1:-10" + kNbsp + "000:10000:0:0:0,7:0,7:0|");
    ASSERT_TRUE(edge.ok()) << edge.error();
    EXPECT_EQ(edge->posX[0], -10000.0f);
    EXPECT_EQ(edge->rotY[0], 0.7f);
    engine::LogCapture log;
    EXPECT_FALSE(VehicleString::ReadOrLog("Block_x1:0.50:0:0:0:0:0:1|"));
    EXPECT_EQ(log.lines().size(), 1u);
}

// What one client writes another reads the same, whatever either machine's locale says.
TEST(VehicleStringText, RoundTripsWhateverTheMachineLocale) {
    SaveArrVehicle r;
    r.Append("Turret_machine", {-0.5f, 1.23f, -1.5f}, engine::Quaternion(0.5f, -0.5f, 0.5f, -0.5f));
    r.Append("Block_x3", {1234.5f, -0.004f, 0.375f}, engine::Quaternion(0.7f, 0, 0, -0.7f));
    r.totalBlock = 3;
    std::string c = VehicleString::Write(r);
    for (const char* name : {"ru_RU.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
        // A locale that is not installed gives null and is skipped, so a machine without these
        // three checks only the "C" round trip.
        if (!std::setlocale(LC_ALL, name)) continue;
        EXPECT_EQ(VehicleString::Write(r), c) << name;
        auto back = VehicleString::Read(c);
        ASSERT_TRUE(back.ok()) << name;
        EXPECT_EQ(back->posX[1], 1234.5f);
    }
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_ALL, "C");
    auto back = VehicleString::Read(c);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->nameBlock, r.nameBlock);
    EXPECT_EQ(back->posY[0], 1.23f);
    EXPECT_EQ(back->posY[1], 0.0f);
    EXPECT_EQ(back->posZ[1], 0.38f);
    EXPECT_EQ(VehicleString::Write(*back, true), c);
}

}  // namespace
