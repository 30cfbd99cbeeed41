/*
 * Feeds byte streams to the framer in chosen pieces and checks which packets come out, how many
 * bytes stay buffered and when it reports an error. A frame is a four-byte little-endian length
 * followed by that many bytes; small helpers build and join these parts. The framer keeps bytes
 * between Feed calls, so each case starts with a new one.
 */
#include "engine/net/packet_framer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {
std::vector<uint8_t> Le(int32_t v) {
    // Unsigned shifts give the two's complement bytes of a negative length: -7 becomes F9 FF FF
    // FF.
    auto u = static_cast<uint32_t>(v);
    return {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
}
std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
std::vector<uint8_t> B(const std::string& s) {
    return {s.begin(), s.end()};
}
}  // namespace

TEST(PacketFramer, CutsTheStreamAsItArrives) {
    struct Case {
        const char* name;
        std::vector<std::vector<uint8_t>> reads;
        std::vector<std::string> packets;
        // Counts the length field too: a length of 6 followed by only "bc" leaves 4 + 2 = 6 bytes.
        size_t buffered;
    };
    const Case cases[] = {
        {"two frames in one read", {Cat({Le(2), B("ab"), Le(3), B("cde")})}, {"ab", "cde"}, 0},
        {"frame split over reads", {Cat({Le(4), B("wx")}), B("yz")}, {"wxyz"}, 0},
        {"length split over reads", {{5, 0}, Cat({{0, 0}, B("hello")})}, {"hello"}, 0},
        {"incomplete tail is kept", {Cat({Le(1), B("a"), Le(6), B("bc")})}, {"a"}, 6},
        {"zero length drops all buffered bytes", {Cat({Le(1), B("a"), Le(0), Le(3), B("xyz")})}, {"a"}, 0},
        {"negative length drops all buffered bytes", {Cat({Le(-7), Le(2), B("ok")})}, {}, 0},
        {"after a drop the next read starts fresh",
         {Cat({Le(0), B("junk")}), Cat({Le(2), B("ok")})},
         {"ok"},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PacketFramer framer(64);
        std::vector<std::vector<uint8_t>> out;
        std::string error;
        // A zero or negative length is no error: Feed still returns true and only the buffered
        // bytes are lost.
        for (const auto& r : c.reads) EXPECT_TRUE(framer.Feed(r.data(), r.size(), out, error)) << error;
        std::vector<std::string> got;
        for (const auto& p : out) got.emplace_back(p.begin(), p.end());
        EXPECT_EQ(got, c.packets);
        EXPECT_EQ(framer.buffered(), c.buffered);
    }
}

TEST(PacketFramer, LengthAboveTheBoundIsAnError) {
    PacketFramer framer(64);
    std::vector<std::vector<uint8_t>> out;
    std::string error;
    auto bytes = Cat({Le(1), B("a"), Le(65)});
    EXPECT_FALSE(framer.Feed(bytes.data(), bytes.size(), out, error));
    EXPECT_EQ(out.size(), 1u);  // what came before the bad frame still counts
    EXPECT_EQ(error, "packet of 65 bytes exceeds the limit of 64");
    // The limit itself is allowed. The vector still holds the packet from the first framer, hence
    // back() below.
    auto exact = Cat({Le(64), std::vector<uint8_t>(64, 7)});
    PacketFramer fresh(64);
    EXPECT_TRUE(fresh.Feed(exact.data(), exact.size(), out, error));
    EXPECT_EQ(out.back().size(), 64u);
}
