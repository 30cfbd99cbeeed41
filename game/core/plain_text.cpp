#include "game/core/plain_text.h"

namespace game {

namespace {
// U+2060 WORD JOINER: no width, no line break, present in the game's font.
constexpr std::string_view kWordJoiner = "\xE2\x81\xA0";
}  // namespace

std::string PlainText::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out.push_back(c);
        if (c == '<') out.append(kWordJoiner);
    }
    return out;
}

}  // namespace game
