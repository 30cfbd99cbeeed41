/*
 * Builds the ImGui font atlas from a fixed base set plus the characters that texts have asked for.
 * Request decodes a text, adds unknown characters to extra_ and sets dirty_; RebuildIfNeeded acts
 * on that flag, and Build reads extra_ to make the atlas anew. extra_ is never emptied, so each
 * rebuild keeps the earlier characters.
 */
#include "engine/app/sdl/imgui_fonts.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include <filesystem>
#include <vector>

#include "engine/core/log.h"

namespace engine {

namespace {

// Decodes one UTF-8 sequence; invalid bytes read as U+FFFD and advance one byte.
unsigned NextCodepoint(std::string_view s, size_t& i) {
    // The lead byte gives the length and the first bits, and each further byte adds six. For E2 82
    // AC that is 2, then 0x82, then 0x20AC, the euro sign. A sequence cut off by the end of the
    // text counts as invalid.
    unsigned char c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    unsigned cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((cc >> 6) != 2) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += static_cast<size_t>(len);
    return cp;
}

// Must cover the same characters as the base table in Build. One listed here but not there would
// be skipped by Request and never reach the atlas.
bool InBase(unsigned cp) {
    return (cp >= 0x20 && cp <= 0x24F) || (cp >= 0x370 && cp <= 0x3FF) || (cp >= 0x400 && cp <= 0x52F) ||
           (cp >= 0x2000 && cp <= 0x206F) || cp == 0x20BD || cp == 0x20AC || cp == 0xFFFD;
}

}  // namespace

bool ImGuiFonts::Request(std::string_view utf8) {
    bool added = false;
    for (size_t i = 0; i < utf8.size();) {
        unsigned cp = NextCodepoint(utf8, i);
        if (cp < 0x80 || InBase(cp) || cp > 0xFFFF) continue;  // ImGui 1.86 holds 16-bit glyphs
        // insert reports whether the character is new, so asking for the same text twice causes
        // only one rebuild.
        if (extra_.insert(cp).second) added = true;
    }
    if (added) dirty_ = true;
    return added;
}

bool ImGuiFonts::Build() {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    // Clear destroys the atlas's fonts, so the old pointer must not be kept.
    font_ = nullptr;
    dirty_ = false;
    filesOk_ = std::filesystem::exists(BB_FONT_MAIN);
    if (!filesOk_) {
        Log::Warning(std::string("Fonts: missing (") + BB_FONT_MAIN + ")");
        font_ = io.Fonts->AddFontDefault();
        return false;
    }
    ImFontGlyphRangesBuilder b;
    // Pairs of first and last character, ended by 0; a single character is a pair of equal values.
    static const ImWchar base[] = {0x0020, 0x024F, 0x0370, 0x03FF, 0x0400, 0x052F, 0x2000, 0x206F,
                                   0x20AC, 0x20AC, 0x20BD, 0x20BD, 0xFFFD, 0xFFFD, 0};
    b.AddRanges(base);
    for (unsigned cp : extra_) b.AddChar(static_cast<ImWchar>(cp));
    static ImVector<ImWchar> ranges;  // must outlive the atlas build
    ranges.clear();
    b.BuildRanges(&ranges);
    ImFontConfig cfg;
    cfg.OversampleH = 2;
    cfg.OversampleV = 1;
    font_ = io.Fonts->AddFontFromFileTTF(BB_FONT_MAIN, kAtlasSize, &cfg, ranges.Data);
    if (std::filesystem::exists(BB_FONT_FALLBACK)) {
        ImFontConfig merge;
        // Merging adds glyphs to the font added just before, so the main font has to come first.
        // Where both files have a character, the main font's glyph stays.
        merge.MergeMode = true;
        merge.OversampleH = 1;
        merge.OversampleV = 1;
        io.Fonts->AddFontFromFileTTF(BB_FONT_FALLBACK, kAtlasSize, &merge, ranges.Data);
    } else {
        Log::Warning(std::string("Fonts: missing (") + BB_FONT_FALLBACK + ")");
    }
    if (!font_) font_ = io.Fonts->AddFontDefault();
    io.Fonts->Build();
    return font_ != nullptr;
}

void ImGuiFonts::RebuildIfNeeded() {
    if (!dirty_) return;
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    Build();
    ImGui_ImplOpenGL3_CreateFontsTexture();
}

bool ImGuiFonts::HasGlyph(unsigned codepoint) const {
    if (!font_ || codepoint > 0xFFFF) return false;
    // The plain lookup would return the substitute glyph for a missing character, and the answer
    // would then be true for nearly everything.
    const ImFontGlyph* g = font_->FindGlyphNoFallback(static_cast<ImWchar>(codepoint));
    return g != nullptr;
}

}  // namespace engine
