#pragma once
// Text another player chose (names, chat lines, server names) shown inside a rich-text label:
// every '<' is followed by an invisible word joiner, so no tag the label's markup knows
// (<color>, <b>, <i>, <size> and their closings) can begin in it. The text looks unchanged.
#include <string>
#include <string_view>

namespace game {

class PlainText {
public:
    static std::string Escape(std::string_view text);
};

}  // namespace game
