/*
 * Checks that clipboard text lives in memory while no backend is set, that a plugged-in pair of
 * functions takes over reads and writes, and that removing it leaves the clipboard empty. The
 * backend is static state, so the test sets an empty one at both ends.
 */
#include "engine/platform/clipboard.h"

#include <gtest/gtest.h>

using engine::Clipboard;

TEST(Clipboard, InMemoryUntilABackendIsPluggedInAndEmptyAgainAfter) {
    Clipboard::SetBackend({});
    EXPECT_EQ(Clipboard::GetText(), "");
    EXPECT_TRUE(Clipboard::SetText("Block_x1:0,50:0,00:0,00:0,00:0,00:0,00:1,00|"));
    EXPECT_EQ(Clipboard::GetText(), "Block_x1:0,50:0,00:0,00:0,00:0,00:0,00:1,00|");

    std::string desktop = "from another program";
    // Both lambdas refer to desktop, so this backend must be gone before the test returns.
    Clipboard::SetBackend({[&](const std::string& text) {
                               desktop = text;
                               return true;
                           },
                           [&] { return desktop; }});
    EXPECT_EQ(Clipboard::GetText(), "from another program");
    EXPECT_TRUE(Clipboard::SetText("copied"));
    EXPECT_EQ(desktop, "copied");

    // A backend that refuses the text says so.
    Clipboard::SetBackend({[](const std::string&) { return false; }, [] { return std::string(); }});
    EXPECT_FALSE(Clipboard::SetText("x"));

    Clipboard::SetBackend({});
    EXPECT_EQ(Clipboard::GetText(), "");  // the window's text never outlives it
}
