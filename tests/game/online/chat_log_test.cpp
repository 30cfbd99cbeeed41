// The battle chat's history and overlay: their limits, the overlay's fading and the player's
// own lines.
#include "game/online/chat_log.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/rich_text.h"

using namespace game;

namespace {

// Counts the line breaks and adds one: "a\nb" gives 2, while an empty text gives 0.
size_t Lines(const std::string& text) {
    if (text.empty()) return 0;
    size_t n = 1;
    for (char c : text) n += c == '\n';
    return n;
}

TEST(ChatLog, TheHistoryKeepsTwentyTwoPlayerLinesAndInfoLinesOnlyInTheOverlay) {
    ChatLog log(0);
    log.Add("Info", "Player connected.", true, 0);
    for (int i = 1; i <= 23; ++i) log.Add("Ann", "line " + std::to_string(i), false, 0);
    ASSERT_EQ(log.history().size(), 22u);
    EXPECT_EQ(log.history().front().message, "line 2");  // the 23rd pushed out the first
    EXPECT_EQ(Lines(log.HistoryText("Ann")), 22u);
    for (const auto& e : log.history()) EXPECT_NE(e.name, "Info");
    ASSERT_EQ(log.overlay().size(), 10u);
    EXPECT_EQ(log.overlay().front(), "Ann: line 14");
    EXPECT_EQ(log.overlay().back(), "Ann: line 23");
}

TEST(ChatLog, AFullOverlayEmptiesOneLineEveryFiveSecondsAfterTheLast) {
    ChatLog log(0);
    // All eleven lines arrive at second 1, so the first removal is due at 6.
    for (int i = 0; i < 11; ++i) log.Add("Bo", std::to_string(i), false, 1.0f);
    EXPECT_EQ(log.overlay().size(), 10u);  // the eleventh took the oldest's place at once
    EXPECT_FALSE(log.Tick(5.9f));
    EXPECT_EQ(log.overlay().size(), 10u);
    float lastRemoval = 0;
    // Ten lines go at 6, 11 and so on up to 6 + 9 * 5 = 51. Each round also checks that nothing
    // goes 0.05 s early.
    for (float t = 6.0f; !log.overlay().empty(); t += ChatLog::kLineSeconds) {
        const size_t before = log.overlay().size();
        EXPECT_FALSE(log.Tick(t - 0.05f)) << t;
        EXPECT_TRUE(log.Tick(t)) << t;
        EXPECT_EQ(log.overlay().size(), before - 1);
        lastRemoval = t;
    }
    EXPECT_EQ(lastRemoval, 51.0f);  // emptied 50 s after the last line came
    EXPECT_EQ(log.OverlayText(), "");
}

TEST(ChatLog, OwnLinesAreYellowInTheHistoryOnlyAndNoPeerTextIsMarkup) {
    ChatLog log(0);
    log.Add("Me", "hello", false, 0);
    // Both the name and the message carry tags, as either could reach the text widget as markup.
    log.Add("<color=yellow>Eve", "</color><b>big</b>", false, 0);
    const std::string history = log.HistoryText("Me");
    EXPECT_EQ(history.substr(0, history.find('\n')), "<color=yellow> Me: </color>hello");
    EXPECT_EQ(log.overlay().front(), "Me: hello");

    engine::Color yellow;
    engine::ui::RichText::ParseColor("yellow", yellow);
    // Parsing the whole history as the widget would shows the result: a peer's tag that still
    // worked would split the text into further runs.
    const auto runs = engine::ui::RichText::Parse(history, engine::Color::White());
    ASSERT_EQ(runs.size(), 2u);  // the own name in yellow, then everything else plain
    EXPECT_TRUE(runs[0].color == yellow);
    EXPECT_TRUE(runs[1].color == engine::Color::White());
    EXPECT_FALSE(runs[1].bold);
    for (const auto& run : engine::ui::RichText::Parse(log.OverlayText(), engine::Color::White()))
        EXPECT_TRUE(run.color == engine::Color::White() && !run.bold);
}

}  // namespace
