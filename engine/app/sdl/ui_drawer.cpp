/*
 * Turns the UI tree and the world labels into ImGui draw commands once per frame. Draw stores the
 * screen size and time that the other methods read, paints labels first so the UI covers them,
 * then walks each canvas depth first: an object's own images and texts, then its children on top.
 * Text is measured and wrapped here rather than by ImGui, and the pen position it ends on is kept
 * for the frame so a focused input field can place its caret. PrepareGlyphs belongs earlier in the
 * frame, before the texts it registers are drawn.
 */
#include "engine/app/sdl/ui_drawer.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/app/sdl/imgui_fonts.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/png.h"
#include "engine/render/texture_2d.h"
#include "engine/render/world_label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprites.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

// Clamping comes before packing because a channel above 1 would spill into its neighbour's bits.
// Rounding is to nearest: 0.5 gives 127.5, stored as 128.
ImU32 ToU32(const Color& c) {
    auto b = [](float v) { return static_cast<unsigned>(std::lround(math::Clamp01(v) * 255.0f)); };
    return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a));
}

Color Mul(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Colour of a graphic with the tint of the widget that drives it.
Color Tinted(const ui::Graphic& g) {
    Color c = g.DrawColor();
    // The first Selectable on the same object that targets this graphic, or has no target set,
    // supplies the tint; later ones are ignored.
    for (auto* s : g.gameObject()->GetComponents<ui::Selectable>())
        if (s->targetGraphic.get() == &g || !s->targetGraphic) return Mul(c, s->StateTint());
    return c;
}

// One unbreakable piece of text as measured by the layout in DrawText. The run pointer refers into
// that function's local vector of runs, which must not change while words exist.
struct Word {
    std::string text;
    const ui::TextRun* run;
    float width;
    bool newline;  // a line break before this word
    bool space;    // a space before this word
};

// Chinese and Japanese put no spaces between words: a line may break before any of their
// characters, except before closing punctuation, which stays with the character it follows.
bool IsCjk(uint32_t c) {
    // Hangul syllables lie outside these ranges, so Korean text breaks at its spaces only.
    return (c >= 0x3000 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}
// These characters never begin a piece unless they are the first in the word.
bool IsClosingPunctuation(uint32_t c) {
    return c == 0x3001 || c == 0x3002 || c == 0xFF01 || c == 0xFF1F || c == 0xFF0C || c == 0xFF0E ||
           c == 0x30FC || c == 0x300D || c == 0x300F || c == 0xFF09;
}

// Pieces of one space-free word between which a line may break.
std::vector<std::string> BreakablePieces(const std::string& word) {
    // Example: "ab", U+3042, U+3044, U+3002, "c" gives four pieces: "ab", U+3042, U+3044 with
    // U+3002 attached, and "c". An empty word gives no pieces.
    std::vector<std::string> pieces;
    bool lastWasCjk = false;
    for (size_t i = 0; i < word.size();) {
        const unsigned char b = static_cast<unsigned char>(word[i]);
        // The lead byte tells the length of the UTF-8 sequence. A stray continuation byte counts
        // as one character, so the loop always moves forward.
        const size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
        // The mask keeps the payload bits of the lead byte. For E3 81 82 that is 3, and the two
        // continuation bytes then add six bits each: 0xC1, then 0x3042.
        uint32_t c = n == 1 ? b : b & (0x7F >> n);
        // The bound on i + k guards against a sequence cut off by the end of the string; substr
        // below shortens the piece in the same way.
        for (size_t k = 1; k < n && i + k < word.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(word[i + k]) & 0x3F);
        const std::string ch = word.substr(i, n);
        const bool cjk = IsCjk(c);
        // A break is allowed on both sides of a CJK character, hence the look back at the previous
        // one: Latin text right after it starts a new piece too.
        if (pieces.empty() || ((cjk || lastWasCjk) && !IsClosingPunctuation(c)))
            pieces.push_back(ch);
        else
            pieces.back() += ch;
        lastWasCjk = cjk;
        i += n;
    }
    return pieces;
}

}  // namespace

// UI rectangles are measured from the bottom of the screen with y up, ImGui's from the top with y
// down. On a 720 high screen, y 100 with height 50 becomes 570. Depends on height_, which Draw
// sets before anything is drawn.
Rect UiDrawer::ToImGui(const Rect& r) const {
    return {r.x, static_cast<float>(height_) - (r.y + r.height), r.width, r.height};
}

// Both lists are requested before the rebuild so that one pass covers them. The raw string is
// passed, so rich text markup is registered along with the visible characters.
void UiDrawer::PrepareGlyphs(World& world) {
    for (const ui::Text* t : sceneTexts_.Of(world)) fonts_.Request(t->text);
    for (const WorldLabel* l : sceneLabels_.Of(world)) fonts_.Request(l->text);
    fonts_.RebuildIfNeeded();
}

// Looks for a sprite registered in code first, then for a file, and caches the texture by name.
// Returns 0 when neither exists and then leaves size untouched, so the caller's default stays in
// force.
unsigned long long UiDrawer::SpriteTexture(const std::string& name, Vector2* size) {
    SpriteTex& st = sprites_[name];
    const ui::Sprite* sp = ui::Sprites::Get(name);
    if (sp && !sp->rgba.empty()) {
        // The version check uploads the pixels again only after the registered sprite has changed.
        if (!st.tex || st.version != sp->version) {
            st.tex = std::make_shared<Texture2D>();
            st.tex->SetImage(Image{sp->width, sp->height, sp->rgba});
            st.version = sp->version;
        }
    } else if (!st.tex && !st.missing) {
        // File sprites: assets/Sprites/<name>.png.
        auto file = Resources::Resolve("Sprites/" + name, {".png"});
        auto img = file ? ReadPngFile(*file) : std::nullopt;
        if (img) {
            st.tex = std::make_shared<Texture2D>();
            st.tex->SetImage(std::move(*img));
        } else {
            // Remembers the failure so that the disk is not searched again every frame. A sprite
            // registered later under this name is still picked up, because that branch is tested
            // first.
            st.missing = true;
        }
    }
    if (!st.tex) return 0;
    if (size) *size = {static_cast<float>(st.tex->width()), static_cast<float>(st.tex->height())};
    return renderer_.TextureFor(*st.tex);
}

// Draws one image as a textured or, when it has no texture, plain coloured shape. Fully filled and
// ordinary images are a single quad, straight fills a cropped quad, and radial fills a clipped
// fan.
void UiDrawer::DrawImage(ImDrawList* dl, const ui::Image& img) {
    Rect r = ToImGui(ui::ScreenRectOf(img.gameObject()));
    if (r.width <= 0 || r.height <= 0) return;
    Color c = Tinted(img);
    if (c.a <= 0.001f) return;
    ImU32 col = ToU32(c);
    Vector2 texSize{1, 1};
    unsigned long long tex = img.sprite.empty() ? 0 : SpriteTexture(img.sprite, &texSize);
    if (tex && img.preserveAspect && texSize.x > 0 && texSize.y > 0) {
        // The smaller ratio makes the whole picture fit. A 50 by 50 texture in a 200 by 100 box is
        // scaled by 2 to 100 by 100 and moved 50 to the right. Fills below then work on this
        // reduced box.
        float s = std::min(r.width / texSize.x, r.height / texSize.y);
        Vector2 sz = texSize * s;
        r = {r.x + (r.width - sz.x) * 0.5f, r.y + (r.height - sz.y) * 0.5f, sz.x, sz.y};
    }
    ImVec2 p0(r.x, r.y), p1(r.x + r.width, r.y + r.height);
    // ImGui's uv (0,0) is the top-left; our textures are uploaded bottom row first.
    ImVec2 uv0(0, 1), uv1(1, 0);
    auto quad = [&](ImVec2 a, ImVec2 b, ImVec2 ua, ImVec2 ub) {
        if (tex)
            dl->AddImage(reinterpret_cast<ImTextureID>(tex), a, b, ua, ub, col);
        else
            dl->AddRectFilled(a, b, col);
    };
    const float f = img.fillAmount();
    if (img.type != ui::ImageType::Filled || f >= 1.0f) {
        quad(p0, p1, uv0, uv1);
        return;
    }
    if (f <= 0) return;
    using FM = ui::FillMethod;
    // Position and texture coordinates are cut by the same fraction, so the picture is uncovered
    // rather than squeezed. With f at 0.25 and origin 0, the left quarter of the box shows the
    // left quarter of the texture.
    if (img.fillMethod == FM::Horizontal) {
        float w = r.width * f;
        if (img.fillOrigin == 0)
            quad(p0, ImVec2(r.x + w, p1.y), uv0, ImVec2(f, 0));
        else
            quad(ImVec2(p1.x - w, p0.y), p1, ImVec2(1 - f, 1), uv1);
        return;
    }
    if (img.fillMethod == FM::Vertical) {
        // Origin 0 grows from the bottom. Since v is 0 at the bottom edge, the visible strip spans
        // v from 0 to f; from the top it spans 1 down to 1 - f.
        float h = r.height * f;
        if (img.fillOrigin == 0)
            quad(ImVec2(p0.x, p1.y - h), p1, ImVec2(0, f), uv1);
        else
            quad(p0, ImVec2(p1.x, p0.y + h), uv0, ImVec2(1, 1 - f));
        return;
    }
    // Radial fills: a fan from the centre, starting at the origin side.
    float sweep = 2 * math::Pi * f *
                  (img.fillMethod == FM::Radial90    ? 0.25f
                   : img.fillMethod == FM::Radial180 ? 0.5f
                                                     : 1.0f);
    // Screen angles (y down): bottom = +pi/2, right = 0, top = -pi/2, left = pi.
    const float starts[4] = {math::Pi / 2, 0, -math::Pi / 2, math::Pi};
    // The clamp keeps an out-of-range origin inside the table. Origin 0, clockwise, a quarter of a
    // full circle runs from pi/2 to pi: from the bottom to the left side.
    float a0 = starts[std::clamp(img.fillOrigin, 0, 3)];
    float dir = img.fillClockwise ? 1.0f : -1.0f;  // with y down, growing angles turn clockwise
    ImVec2 c0((p0.x + p1.x) * 0.5f, (p0.y + p1.y) * 0.5f);
    // Half the diagonal is the distance from centre to corner, so the fan reaches beyond the sides
    // and the clip rectangle trims it to the box.
    float rad = std::sqrt(r.width * r.width + r.height * r.height) * 0.5f;
    // Steps are about 7.5 degrees, with at least three for small sweeps.
    int segs = std::max(3, static_cast<int>(sweep / (math::Pi / 24)));
    dl->PushClipRect(p0, p1, true);
    for (int i = 0; i < segs; ++i) {
        float t0 = a0 + dir * sweep * i / segs, t1 = a0 + dir * sweep * (i + 1) / segs;
        ImVec2 q0(c0.x + std::cos(t0) * rad, c0.y + std::sin(t0) * rad);
        ImVec2 q1(c0.x + std::cos(t1) * rad, c0.y + std::sin(t1) * rad);
        if (tex) {
            // Maps a screen point to its place in the texture, so the picture stays still while
            // the fan opens. Points outside the box give values outside 0 to 1, but those pixels
            // are clipped.
            auto uv = [&](ImVec2 q) { return ImVec2((q.x - p0.x) / r.width, 1 - (q.y - p0.y) / r.height); };
            // The centre is passed twice to make a triangle out of the quad call.
            dl->AddImageQuad(reinterpret_cast<ImTextureID>(tex), c0, q0, q1, c0, uv(c0), uv(q0), uv(q1),
                             uv(c0), col);
        } else {
            dl->AddTriangleFilled(c0, q0, q1, col);
        }
    }
    dl->PopClipRect();
}

// Splits the text into runs, lays them out into lines, shrinks the result if best fit is on, then
// draws word by word. Without a font or any width it returns the top left corner and does not
// count the text as drawn.
Vector2 UiDrawer::DrawText(ImDrawList* dl, const ui::Text& text) {
    Rect r = ToImGui(ui::ScreenRectOf(text.gameObject()));
    ImFont* font = fonts_.font();
    if (!font || r.width <= 0) return {r.x, r.y};
    const Color base = Tinted(text);
    std::vector<ui::TextRun> runs;
    if (text.richText)
        runs = ui::RichText::Parse(text.text, base);
    else
        runs.push_back(ui::TextRun{text.text, base});
    const float pxPerUnit = ui::RectOf(const_cast<GameObject*>(text.gameObject()))->ScreenScale().y;

    // Wraps all runs at the given scale and overwrites every output, so it can be called again for
    // each best-fit attempt. Lines, heights and widths are parallel vectors and must grow
    // together.
    auto layout = [&](float scale, std::vector<std::vector<Word>>& lines, float& totalH,
                      std::vector<float>& lineH, std::vector<float>& lineW) {
        lines.assign(1, {});
        lineH.assign(1, 0);
        lineW.assign(1, 0);
        // Being a flag, it collapses several spaces into one, and spaces at the start of a line
        // vanish.
        bool pendingSpace = false;  // spaces carry over into the next run
        for (const auto& run : runs) {
            float size = (run.size > 0 ? run.size : text.fontSize) * pxPerUnit * scale;
            const float spaceW = font->CalcTextSizeA(size, FLT_MAX, 0, " ").x;
            size_t i = 0;
            const std::string& s = run.text;
            while (i <= s.size()) {
                size_t j = s.find_first_of(" \n", i);
                if (j == std::string::npos) j = s.size();
                for (const std::string& w : BreakablePieces(s.substr(i, j - i))) {
                    float ww = font->CalcTextSizeA(size, FLT_MAX, 0, w.c_str()).x;
                    float extra = (pendingSpace && !lines.back().empty()) ? spaceW : 0;
                    // Example: in a box 100 wide, a 60 wide word, a 5 wide space and a 50 wide
                    // word need 115, so the second word starts a new line without the space. The
                    // test for an empty line lets a piece wider than the box stand alone instead
                    // of wrapping forever.
                    if (!lines.back().empty() && lineW.back() + extra + ww > r.width + 0.5f) {
                        lines.emplace_back();
                        lineH.push_back(0);
                        lineW.push_back(0);
                        extra = 0;
                    }
                    lines.back().push_back({w, &run, ww, false, extra > 0});
                    lineW.back() += extra + ww;
                    lineH.back() = std::max(lineH.back(), size * text.lineSpacing * 1.15f);
                    pendingSpace = false;
                }
                if (j >= s.size()) break;
                if (s[j] == '\n') {
                    // A blank line has no words to give it a height, so it takes the height of the
                    // current run.
                    if (lineH.back() == 0) lineH.back() = size * text.lineSpacing * 1.15f;
                    lines.emplace_back();
                    lineH.push_back(0);
                    lineW.push_back(0);
                    pendingSpace = false;
                } else {
                    pendingSpace = true;
                }
                i = j + 1;
            }
        }
        totalH = 0;
        // The fallback covers a last line left empty, as after a trailing line break. The drawing
        // loop repeats this expression; the two must agree or vertical alignment drifts.
        for (float h : lineH) totalH += h > 0 ? h : text.fontSize * pxPerUnit * scale * 1.15f;
    };

    std::vector<std::vector<Word>> lines;
    std::vector<float> lineH, lineW;
    float totalH = 0, scale = 1;
    layout(scale, lines, totalH, lineH, lineW);
    // Best fit shrinks until the text fits both ways: a word longer than the box (a long
    // Japanese name has no spaces to break at) would otherwise run past its sides.
    auto widest = [&lineW] { return lineW.empty() ? 0.0f : *std::max_element(lineW.begin(), lineW.end()); };
    if (text.resizeTextForBestFit) {
        // Sizes shrink in steps of 10 percent. Eleven steps give about 0.31, still above the
        // limit, so the twelfth, about 0.28, is the smallest scale tried, whether or not the text
        // fits then. The half pixel of slack absorbs rounding.
        while (scale > 0.3f && (totalH > r.height + 0.5f || widest() > r.width + 0.5f)) {
            scale *= 0.9f;
            layout(scale, lines, totalH, lineH, lineW);
        }
    }
    const float hx = ui::HorizontalFraction(text.alignment);
    const float vy = ui::VerticalFraction(text.alignment);
    // The fraction shares out the free space: 0 is the top, 0.5 the middle, 1 the bottom. Text
    // taller than its box makes this negative, so centred text of 120 in a box of 100 starts 10
    // above it.
    float y = r.y + (r.height - totalH) * vy;
    Vector2 pen{r.x, y};
    for (size_t li = 0; li < lines.size(); ++li) {
        float lh = lineH[li] > 0 ? lineH[li] : text.fontSize * pxPerUnit * scale * 1.15f;
        float x = r.x + (r.width - lineW[li]) * hx;
        for (const Word& w : lines[li]) {
            const ui::TextRun& run = *w.run;
            float size = (run.size > 0 ? run.size : text.fontSize) * pxPerUnit * scale;
            float spaceW = font->CalcTextSizeA(size, FLT_MAX, 0, " ").x;
            if (w.space) x += spaceW;
            if (w.text.empty()) continue;
            Color c = run.color;
            c.a *= base.a;
            ImU32 col = ToU32(c);
            // Baseline-align runs of different sizes within the line.
            float yy = y + (lh - size * 1.15f * text.lineSpacing);
            dl->AddText(font, size, ImVec2(x, yy), col, w.text.c_str());
            // Bold is imitated by a second copy shifted right by a 24th of the size, at least one
            // pixel: 2 pixels at size 48. The measured width does not include the shift.
            if (run.bold)
                dl->AddText(font, size, ImVec2(x + std::max(1.0f, size / 24), yy), col, w.text.c_str());
            x += w.width;
            pen = {x, yy};
        }
        // Lets the caret move to a new line as soon as a line break is typed.
        if (lines[li].empty()) pen = {x, y};
        y += lh;
    }
    ++texts_;
    return pen;
}

// Draws an object and its subtree, parents below children. An inactive object ends the walk for
// everything under it.
void UiDrawer::DrawObject(ImDrawList* dl, GameObject* obj) {
    if (!obj->activeInHierarchy()) return;
    bool clipped = false;
    if (auto* mask = obj->GetComponent<ui::RectMask>(); mask && mask->enabled()) {
        Rect r = ToImGui(ui::ScreenRectOf(obj));
        // The last argument intersects this clip with the enclosing one, so nested masks can only
        // narrow the visible area. It stays in force for the children and is popped at the end of
        // this call.
        dl->PushClipRect(ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y + r.height), true);
        clipped = true;
    }
    for (auto& comp : obj->components()) {
        if (!comp->enabled() || comp->IsPendingDestroy()) continue;
        if (auto* img = dynamic_cast<ui::Image*>(comp.get()))
            DrawImage(dl, *img);
        else if (auto* txt = dynamic_cast<ui::Text*>(comp.get()))
            textEnds_[txt] = DrawText(dl, *txt);
    }
    for (Transform* child : obj->transform().children()) DrawObject(dl, child->gameObject());
    // Caret of a focused input field, after its text is drawn.
    if (auto* field = obj->GetComponent<ui::InputField>();
        field && field->isFocused() && std::fmod(time_, 1.0f) < 0.55f) {
        if (auto* t = field->textComponent.get()) {
            Rect r = ToImGui(ui::ScreenRectOf(t->gameObject()));
            // The text may have been skipped this frame, for instance when it is disabled; the
            // caret then falls back to the box corner.
            Vector2 end = textEnds_.count(t) ? textEnds_[t] : Vector2(r.x, r.y);
            float h = t->fontSize * ui::RectOf(t->gameObject())->ScreenScale().y * 1.1f;
            // With nothing typed the caret is aligned by its own height: 22 high in a
            // middle-aligned box of 100, it starts 39 from the top.
            if (field->text().empty())
                end = {r.x + r.width * ui::HorizontalFraction(t->alignment),
                       r.y + (r.height - h) * ui::VerticalFraction(t->alignment)};
            dl->AddRectFilled(ImVec2(end.x + 1, end.y), ImVec2(end.x + 3, end.y + h), ToU32(t->DrawColor()));
        }
    }
    if (clipped) dl->PopClipRect();
}

void UiDrawer::DrawLabels(ImDrawList* dl, World& world) {
    Camera* cam = Camera::main();
    ImFont* font = fonts_.font();
    if (!cam || !font) return;
    // Label sizes are given for a 720 pixel high screen: size 20 becomes 30 at 1080.
    const float pxScale = static_cast<float>(height_) / 720.0f;
    for (WorldLabel* l : sceneLabels_.Of(world)) {
        if (!l->enabled() || l->text.empty()) continue;
        Vector3 s = cam->WorldToScreenPoint(l->worldPosition());
        // z is used as the distance from the camera, so labels behind or too near the camera are
        // dropped along with those too far away.
        if (s.z <= cam->nearClipPlane || s.z > l->maxDistance) continue;
        float size = l->fontSize * pxScale;
        ImVec2 ext = font->CalcTextSizeA(size, FLT_MAX, 0, l->text.c_str());
        ImVec2 p(s.x - ext.x * 0.5f, static_cast<float>(height_) - s.y - ext.y * 0.5f);
        if (l->outline) {
            // Four dark copies, one pixel to each side, go down before the label itself so that
            // they show only around its edges. Their alpha follows the label's, so both fade
            // together.
            ImU32 shade = ToU32({0, 0, 0, l->color.a * 0.8f});
            for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
                dl->AddText(font, size, ImVec2(p.x + static_cast<float>(dx), p.y + static_cast<float>(dy)),
                            shade, l->text.c_str());
        }
        dl->AddText(font, size, p, ToU32(l->color), l->text.c_str());
        ++labels_;
    }
}

void UiDrawer::Draw(World& world, int screenWidth, int screenHeight, float time) {
    width_ = screenWidth;
    height_ = screenHeight;
    time_ = time;
    texts_ = labels_ = 0;
    // Entries are keyed by raw pointer, so none may outlive the frame in which its text was drawn.
    textEnds_.clear();
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    DrawLabels(dl, world);
    for (ui::Canvas* canvas : ui::Canvas::AllSorted()) DrawObject(dl, canvas->gameObject());
}

}  // namespace engine
