/*
 * Writes values into a Packet and reads them back, checking byte layout, read position and error
 * text. Writes append at the end while reads advance a position of their own from the front, so
 * values must be read in the order they were written. A failed read returns an empty optional,
 * records its text in error() and leaves the position alone. The last test covers what goes in
 * front of a finished body, and how the position and buffer are reset.
 */
#include "game/online/opponent_packet.h"

#include <gtest/gtest.h>

#include <limits>

using game::opponents::Packet;

namespace {

TEST(OpponentPacket, EveryTypeReadsBackAsWrittenInLittleEndian) {
    Packet p;
    p.WriteByte(0xAB);
    const uint8_t raw[] = {1, 2, 3};
    p.WriteBytes(raw);
    p.WriteShort(-2);
    p.WriteInt(0x01020304);
    p.WriteLong(std::numeric_limits<int64_t>::min());
    p.WriteFloat(-1.5f);
    p.WriteBool(true);
    p.WriteString("Кира");
    p.WriteVector3({1, 2, 3});
    p.WriteQuaternion(engine::Quaternion(4, 1, 2, 3));  // w, x, y, z: written x, y, z, w
    // The int sits after byte, three bytes and the short, lowest byte first.
    EXPECT_EQ(p.ToArray()[6], 0x04);
    // The offset is 1 + 3 + 2 = 6, so the int's highest byte lies at 9.
    EXPECT_EQ(p.ToArray()[9], 0x01);

    EXPECT_EQ(p.ReadByte(), 0xAB);
    EXPECT_EQ(p.ReadBytes(3), std::vector<uint8_t>({1, 2, 3}));
    EXPECT_EQ(p.ReadShort(), -2);
    EXPECT_EQ(p.ReadInt(false), 0x01020304);  // a peek leaves the position
    EXPECT_EQ(p.ReadInt(), 0x01020304);
    EXPECT_EQ(p.ReadLong(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(p.ReadFloat(), -1.5f);
    EXPECT_EQ(p.ReadBool(), true);
    EXPECT_EQ(p.ReadString(false), "Кира");
    EXPECT_EQ(p.ReadString(), "Кира");
    EXPECT_EQ(p.ReadVector3(), engine::Vector3(1, 2, 3));
    auto q = p.ReadQuaternion();
    ASSERT_TRUE(q);
    EXPECT_EQ(q->w, 4);
    EXPECT_EQ(q->x, 1);
    EXPECT_EQ(p.UnreadLength(), 0);
}

TEST(OpponentPacket, ReadsPastTheEndFailWithTheirTypesText) {
    using Read = bool (*)(Packet&);
    const struct {
        Read read;
        const char* error;
    } cases[] = {
        {[](Packet& p) { return p.ReadByte().has_value(); }, "Could not read value of type 'byte'!"},
        {[](Packet& p) { return p.ReadBytes(1).has_value(); }, "Could not read value of type 'byte[]'!"},
        {[](Packet& p) { return p.ReadShort().has_value(); }, "Could not read value of type 'short'!"},
        {[](Packet& p) { return p.ReadInt().has_value(); }, "Could not read value of type 'int'!"},
        {[](Packet& p) { return p.ReadLong().has_value(); }, "Could not read value of type 'long'!"},
        {[](Packet& p) { return p.ReadFloat().has_value(); }, "Could not read value of type 'float'!"},
        {[](Packet& p) { return p.ReadBool().has_value(); }, "Could not read value of type 'bool'!"},
        {[](Packet& p) { return p.ReadString().has_value(); }, "Could not read value of type 'string'!"},
        {[](Packet& p) { return p.ReadVector3().has_value(); }, "Could not read value of type 'float'!"},
    };
    // A new packet for each case keeps one read's error from passing for the next one's. The
    // vector expects the float text, since it reports the failure of a component and has no text
    // of its own.
    for (const auto& c : cases) {
        Packet empty;
        EXPECT_FALSE(c.read(empty)) << c.error;
        EXPECT_EQ(empty.error(), c.error);
    }
    // A text whose count runs past the end, or is negative, fails whole and moves nothing.
    for (int32_t count : {5, -1}) {
        Packet p;
        // The count is written by hand because WriteString would give a true one. After the
        // failure the position is 0, so even the count's four bytes are not consumed.
        p.WriteInt(count);
        p.WriteByte('a');
        EXPECT_FALSE(p.ReadString());
        EXPECT_EQ(p.error(), "Could not read value of type 'string'!");
        EXPECT_EQ(p.readPos(), 0);
    }
    // Three bytes are one short of an int, and all three stay unread.
    Packet three;
    three.WriteShort(1);
    three.WriteByte(1);
    EXPECT_FALSE(three.ReadInt());
    EXPECT_EQ(three.UnreadLength(), 3);
}

TEST(OpponentPacket, EmptyTextMovesOnlyPastItsCount) {
    Packet p;
    p.WriteString("");
    p.WriteInt(7);
    EXPECT_EQ(p.ReadString(), "");
    EXPECT_EQ(p.readPos(), 4);
    EXPECT_EQ(p.ReadInt(), 7);
}

TEST(OpponentPacket, LengthAndIdentifierGoInFrontAndResetRewinds) {
    Packet p(3);
    p.WriteInt(7);
    p.WriteInt(300);
    // The length counts what follows it and not itself: three ints make 12. The constructor's 3
    // comes first in the body, and 300 is 0x012C, hence 0x2C, 1.
    p.WriteLength();
    EXPECT_EQ(p.ToArray(), std::vector<uint8_t>({12, 0, 0, 0, 3, 0, 0, 0, 7, 0, 0, 0, 0x2C, 1, 0, 0}));
    p.InsertInt(9);
    EXPECT_EQ(p.ReadInt(), 9);
    EXPECT_EQ(p.ReadInt(), 12);
    // Two ints read put the position at 8. Reset(false) steps back four bytes, not to the start,
    // so 12 is read again and not 9.
    p.Reset(false);  // back before the length
    EXPECT_EQ(p.ReadInt(), 12);
    p.Reset(true);
    EXPECT_EQ(p.Length(), 0);
    p.WriteByte(1);
    p.Dispose();
    // A second Dispose must change nothing.
    p.Dispose();
    EXPECT_TRUE(p.disposed());
    EXPECT_EQ(p.Length(), 0);
}

}  // namespace
