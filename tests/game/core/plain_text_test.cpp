// A peer's text put between the game's own tags shows as typed and cannot restyle the label.
#include "game/core/plain_text.h"

#include <gtest/gtest.h>

#include "engine/ui/rich_text.h"

using game::PlainText;

namespace {

std::string WithoutJoiners(std::string s) {
    for (size_t at; (at = s.find("\xE2\x81\xA0")) != std::string::npos;) s.erase(at, 3);
    return s;
}

TEST(PlainText, APeersTagsShowAsTypedInsideTheGamesOwnMarkup) {
    const char* cases[] = {
        "<color=red>admin</color>",
        "<b>",
        "</color>",  // would close the game's own colour early
        "<size=200>big",
        "<i><b>x</b></i>",
        "<color=#ff000000>hidden",
        "a < b > c",
        "<<b>>",
        "<",
        "Игрок <b>",
        "",
    };
    engine::Color yellow;
    ASSERT_TRUE(engine::ui::RichText::ParseColor("yellow", yellow));
    for (const char* peer : cases) {
        const std::string label = "<color=yellow>" + PlainText::Escape(peer) + "</color>: hi";
        const auto runs = engine::ui::RichText::Parse(label, engine::Color::White());
        ASSERT_FALSE(runs.empty()) << peer;
        std::string shown;
        for (const auto& run : runs) shown += run.text;
        EXPECT_EQ(WithoutJoiners(shown), std::string(peer) + ": hi") << peer;
        // The peer's part is one run in the game's colour, without its own bold, italic or size.
        if (*peer) {
            EXPECT_EQ(WithoutJoiners(runs[0].text), peer);
            EXPECT_TRUE(runs[0].color == yellow) << peer;
            EXPECT_FALSE(runs[0].bold || runs[0].italic || runs[0].size != 0) << peer;
        }
    }
}

TEST(PlainText, TextWithoutAngleBracketsIsUnchanged) {
    EXPECT_EQ(PlainText::Escape("Player 7 [x] & {y}"), "Player 7 [x] & {y}");
    EXPECT_EQ(PlainText::Escape("a>b"), "a>b");
}

}  // namespace
