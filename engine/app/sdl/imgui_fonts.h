#pragma once
// The UI font: DejaVu Sans with Droid Sans Fallback merged in for CJK. The atlas holds
// only the characters seen so far (Latin, Cyrillic and Greek from the start); texts with
// new characters grow it before the frame that draws them.
#include <set>
#include <string_view>

struct ImFont;

namespace engine {

class ImGuiFonts {
public:
    static constexpr float kAtlasSize = 32.0f;  // pixels; drawing scales from here

    // False when the font files are missing (ImGui's built-in font is used then).
    bool Build();
    // Notes the characters of a UTF-8 text; true when some are new.
    bool Request(std::string_view utf8);
    bool dirty() const { return dirty_; }
    // Rebuilds the atlas and the GL texture when characters were added.
    void RebuildIfNeeded();
    ImFont* font() const { return font_; }
    bool HasGlyph(unsigned codepoint) const;

private:
    std::set<unsigned> extra_;
    ImFont* font_ = nullptr;
    bool dirty_ = false;
    bool filesOk_ = true;
};

}  // namespace engine
