#pragma once
// Splits a label with <color=#rrggbb[aa]> / <color=name>, <b>, <i> and <size=n> tags into
// runs of one style. Unknown or unbalanced tags are kept as plain characters.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace engine::ui {

struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    bool italic = false;
    int size = 0;  // 0: the label's own size
};

class RichText {
public:
    static std::vector<TextRun> Parse(std::string_view text, Color baseColor);
    static std::string Strip(std::string_view text);
    // "#rgb", "#rrggbb", "#rrggbbaa" or a colour name ("red", "white", ...).
    static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace engine::ui
