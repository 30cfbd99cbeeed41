/*
 * Scans a label once, gathering plain characters until a valid tag changes the style, then emits
 * them as a run. ReadTag decides whether a '<' starts a usable tag and checks its value, so Parse
 * can apply it without testing again. A stack of earlier styles lets nested tags unwind.
 */
#include "engine/ui/rich_text.h"

#include <cctype>
#include <charconv>
#include <utility>

namespace engine::ui {
namespace {
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // The cast is needed because tolower is undefined for negative char values.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

struct Style {
    Color color;
    bool bold = false, italic = false;
    int size = 0;
};

// One recognised tag at text[pos] ('<'): its length, whether it closes, its kind and value.
struct Tag {
    size_t length = 0;
    bool closing = false;
    std::string kind;
    std::string value;
};

// Expects '<' at pos and ends the tag at the next '>', even inside quotes. For <color="red"> it
// gives length 13, kind "color" and value "red". On false the caller treats '<' as an ordinary
// character, whatever tag then holds.
bool ReadTag(std::string_view text, size_t pos, Tag& tag) {
    size_t end = text.find('>', pos);
    if (end == std::string_view::npos) return false;
    std::string_view body = text.substr(pos + 1, end - pos - 1);
    tag = {};
    tag.length = end - pos + 1;
    if (!body.empty() && body[0] == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    size_t eq = body.find('=');
    tag.kind = std::string(body.substr(0, eq));
    if (eq != std::string_view::npos) {
        std::string_view v = body.substr(eq + 1);
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.substr(1, v.size() - 2);
        tag.value = std::string(v);
    }
    // An opening b or i with a value, such as <b=1>, is not a tag.
    if (tag.kind == "b" || tag.kind == "i") return tag.closing || tag.value.empty();
    if (tag.kind == "color") {
        Color c;
        return tag.closing || RichText::ParseColor(tag.value, c);
    }
    if (tag.kind == "size") {
        if (tag.closing) return true;
        int n = 0;
        auto r = std::from_chars(tag.value.data(), tag.value.data() + tag.value.size(), n);
        // Zero is refused because a run's size 0 means the label's own size; a number too large
        // for int sets r.ec and is refused too.
        return r.ec == std::errc() && n > 0;
    }
    return false;
}
}  // namespace

// Names are matched in exact case, and out is left untouched when the result is false.
bool RichText::ParseColor(std::string_view v, Color& out) {
    static const std::pair<const char*, Color> names[] = {
        {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},
        {"lime", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},
        {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
    };
    if (v.empty()) return false;
    if (v[0] != '#') {
        for (auto& [n, c] : names)
            if (v == n) {
                out = c;
                return true;
            }
        return false;
    }
    v.remove_prefix(1);
    // All digits are checked first, so Hex cannot feed a -1 into the sums below.
    for (char c : v)
        if (Hex(c) < 0) return false;
    auto byte = [&](size_t i) { return (Hex(v[i]) * 16 + Hex(v[i + 1])) / 255.0f; };
    if (v.size() == 3) {
        // One digit over 15 equals that digit doubled over 255: 8 / 15 and 0x88 / 255 are both
        // about 0.533.
        out = {Hex(v[0]) / 15.0f, Hex(v[1]) / 15.0f, Hex(v[2]) / 15.0f, 1};
        return true;
    }
    if (v.size() == 6 || v.size() == 8) {
        out = {byte(0), byte(2), byte(4), v.size() == 8 ? byte(6) : 1.0f};
        return true;
    }
    return false;
}

std::vector<TextRun> RichText::Parse(std::string_view text, Color baseColor) {
    std::vector<TextRun> runs;
    // Each entry pairs an open tag's kind with the style in force before it.
    std::vector<std::pair<std::string, Style>> stack;
    Style style{baseColor};
    std::string pending;
    auto flush = [&] {
        if (pending.empty()) return;
        runs.push_back({std::move(pending), style.color, style.bold, style.italic, style.size});
        // A moved-from string has no specified content, so it is emptied explicitly.
        pending.clear();
    };
    for (size_t i = 0; i < text.size();) {
        Tag tag;
        if (text[i] == '<' && ReadTag(text, i, tag)) {
            // Only the innermost open tag can be closed. In <b><i>x</b> the </b> stays as text,
            // and bold italic lasts to the end.
            if (tag.closing && (stack.empty() || stack.back().first != tag.kind)) {
                pending.append(text.substr(i, tag.length));  // unbalanced: shown as typed
                i += tag.length;
                continue;
            }
            // Must run before style changes, since the pending characters belong to the old style.
            flush();
            if (tag.closing) {
                // Restoring the saved style returns a red part inside a blue one to blue, not to
                // the base colour.
                style = stack.back().second;
                stack.pop_back();
            } else {
                stack.push_back({tag.kind, style});
                if (tag.kind == "b")
                    style.bold = true;
                else if (tag.kind == "i")
                    style.italic = true;
                else if (tag.kind == "color")
                    ParseColor(tag.value, style.color);
                else if (tag.kind == "size")
                    std::from_chars(tag.value.data(), tag.value.data() + tag.value.size(), style.size);
            }
            i += tag.length;
            continue;
        }
        pending.push_back(text[i]);
        ++i;
    }
    flush();
    return runs;
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    // The colour passed is irrelevant, as only the text is kept; tags that Parse leaves as
    // characters remain in the result.
    for (auto& run : Parse(text, Color::White())) out += run.text;
    return out;
}

}  // namespace engine::ui
