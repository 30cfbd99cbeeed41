// The in-memory index answers as the two range look-ups on the table did.
#include "servers/opponent_service/opponent_index.h"

#include <gtest/gtest.h>

#include "game/online/opponent_packet.h"

using namespace servers;

namespace {

StoredVehicle Row(const std::string& uid, int32_t strength, int64_t revision,
                  const std::string& vehicle = "v") {
    return StoredVehicle{uid, "name-" + uid, strength, revision, vehicle};
}

TEST(OpponentIndex, NearestStrengthTieGoesUpAndOwnVehicleIsSteppedOver) {
    OpponentIndex index(1 << 20);
    for (const auto& row : {Row("a", 100, 1), Row("b", 200, 2), Row("c", 200, 3), Row("d", 300, 4)})
        index.Apply(row);
    const struct {
        int32_t asked;
        const char* exclude;
        const char* expected;  // uid, or "" for none
    } cases[] = {
        {150, "", "b"},  // 50 either way: at or above wins
        {149, "", "a"},   {201, "", "c"},  {5000, "", "d"},
        {-5000, "", "a"}, {100, "a", "b"},  // own at the very strength: the next above
        {300, "d", "c"},                    // own the last: the one below
        {200, "b", "c"},                    // own one of two equal: the other
        {90, "a", "b"},                     // own the first: nothing below, the next above
    };
    for (const auto& c : cases) {
        auto found = index.Nearest(c.asked, c.exclude);
        ASSERT_TRUE(found) << c.asked;
        EXPECT_EQ(found->uid, c.expected) << c.asked << " without " << c.exclude;
    }
    OpponentIndex lonely(1 << 20);
    lonely.Apply(Row("a", 100, 1));
    EXPECT_FALSE(lonely.Nearest(100, "a"));
    EXPECT_FALSE(OpponentIndex(1 << 20).Nearest(100, ""));
}

TEST(OpponentIndex, OnlyALaterRevisionReplacesAPlayersVehicle) {
    OpponentIndex index(1 << 20);
    index.Apply(Row("a", 100, 5, "new"));
    index.Apply(Row("a", 900, 4, "old"));  // read late from the table: ignored
    index.Apply(Row("a", 900, 5, "old"));
    EXPECT_EQ(index.size(), 1u);
    EXPECT_EQ(index.Nearest(900, "")->strength, 100);
    index.Apply(Row("a", 700, 6, "newer"));
    EXPECT_EQ(index.size(), 1u);
    auto found = index.Nearest(0, "");
    EXPECT_EQ(found->strength, 700);
    game::opponents::Packet answer(*found->answer);
    EXPECT_EQ(answer.ReadInt(), static_cast<int32_t>(found->answer->size() - 4));
    EXPECT_EQ(answer.ReadInt(), 3);
    EXPECT_EQ(answer.ReadInt(), 700);
    EXPECT_EQ(answer.ReadString(), "newer");
    EXPECT_EQ(answer.ReadString(), "name-a");
}

TEST(OpponentIndex, AnswersBeyondTheBudgetAreNotKeptAndReplacingFreesTheirBytes) {
    const std::string vehicle(1000, 'x');
    const size_t frame = OpponentIndex::AnswerFrame(1, vehicle, "name-a")->size();
    OpponentIndex index(frame * 2);
    index.Apply(Row("a", 1, 1, vehicle));
    index.Apply(Row("b", 2, 2, vehicle));
    index.Apply(Row("c", 3, 3, vehicle));
    EXPECT_EQ(index.size(), 3u);
    EXPECT_EQ(index.keptBytes(), frame * 2);
    EXPECT_TRUE(index.Nearest(1, "")->answer);
    EXPECT_FALSE(index.Nearest(3, "")->answer);  // still found, read from the database
    index.Apply(Row("a", 1, 4, "small"));
    EXPECT_LT(index.keptBytes(), frame * 2);
    EXPECT_TRUE(index.Nearest(1, "")->answer);
}

}  // namespace
