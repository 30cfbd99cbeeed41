/*
 * Paints the repeating surface pictures of the scenes, mostly from noise. A recipe hands Paint a
 * function that gives one pixel's colour: usually Fractal noise mixes two base colours, joints or
 * stains change the brightness, and Grain roughens the result. kRecipes ties names to recipes. An
 * accessor such as Grass() goes through Kept to picture_cache, with the recipe at hand for a
 * picture not stored yet, and then holds on to the texture; Painted skips the cache.
 */
#include "game/scenes/scenery_textures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/random.h"
#include "engine/render/texture_2d.h"
#include "game/scenes/picture_cache.h"

using namespace engine;

namespace game::scenery_textures {

namespace {
// The recipes cut this into 2, 4 and 8 equal parts; a size that 8 does not divide leaves a rest at
// the edge, and the pattern no longer meets itself there.
constexpr int kSize = 256;  // pixels a side
// Raise when a recipe or the size changes: the pictures cached by earlier runs are then left.
constexpr int kRecipeVersion = 1;

// Value noise on a wrapping lattice of `cells` a side, smoothly interpolated.
class WrapNoise {
public:
    WrapNoise(int cells, uint32_t seed) : cells_(cells), values_(static_cast<size_t>(cells * cells)) {
        RandomGenerator random(seed);
        for (float& v : values_) v = random.Value();
    }
    float At(float u, float v) const {  // u, v in [0, 1)
        // With 4 cells, u = 0.875 gives x = 3.5: half way between column 3 and column 4, which
        // wraps to column 0, so the right edge runs on into the left.
        float x = u * static_cast<float>(cells_), y = v * static_cast<float>(cells_);
        int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
        // Smoothstep: the slope is zero at each lattice point, which hides creases along the grid.
        fx = fx * fx * (3 - 2 * fx);
        fy = fy * fy * (3 - 2 * fy);
        auto at = [&](int i, int j) {
            i = ((i % cells_) + cells_) % cells_;
            j = ((j % cells_) + cells_) % cells_;
            return values_[static_cast<size_t>(j * cells_ + i)];
        };
        float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
        float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
        return a + (b - a) * fy;
    }

private:
    int cells_;
    std::vector<float> values_;
};

// Octaves of wrapping noise, 0 ... 1.
float Fractal(float u, float v, uint32_t seed, int baseCells, int octaves) {
    // Each octave doubles the cells and halves the weight: base 4 with 3 octaves reads 4, 8 and 16
    // cells, and dividing by 1 + 0.5 + 0.25 brings the sum back to 0 ... 1. At least one octave is
    // needed, or this divides zero by zero.
    float sum = 0, weight = 1, total = 0;
    for (int o = 0; o < octaves; ++o) {
        // One cache per thread, shared by all calls and octaves on it, so a lattice is filled once
        // and not again for each of the 65536 pixels. Entries are not removed.
        static thread_local std::vector<std::pair<uint64_t, WrapNoise>> cache;
        const int cells = baseCells << o;
        const uint64_t key =
            (static_cast<uint64_t>(seed + static_cast<uint32_t>(o)) << 20) ^ static_cast<uint64_t>(cells);
        auto it = std::find_if(cache.begin(), cache.end(), [&](const auto& e) { return e.first == key; });
        if (it == cache.end()) {
            cache.emplace_back(key, WrapNoise(cells, seed + static_cast<uint32_t>(o) * 7919u));
            // Taken anew, because emplace_back may have moved the storage.
            it = cache.end() - 1;
        }
        sum += it->second.At(u, v) * weight;
        total += weight;
        weight *= 0.5f;
    }
    return sum / total;
}

// Clamping t lets recipes pass stretched noise: beyond either end the colour just stays a or b.
Color Mix(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

Color Scale(Color c, float k) {
    return {std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f), std::clamp(c.b * k, 0.0f, 1.0f),
            1};
}

// u and v stop at 255/256, inside the range WrapNoise::At expects; the next step would be the
// first pixel of the repeated picture.
std::shared_ptr<Texture2D> Paint(const std::function<Color(float u, float v, int x, int y)>& shade) {
    auto tex = std::make_shared<Texture2D>(kSize, kSize);
    tex->wrapMode = TextureWrap::Repeat;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            tex->SetPixel(x, y, shade(static_cast<float>(x) / kSize, static_cast<float>(y) / kSize, x, y));
    return tex;
}

// Grain: a per-pixel hash in -1 ... 1.
float Grain(int x, int y, uint32_t seed) {
    // Unsigned overflow wraps by definition, so the hash is the same on every platform. Its low 16
    // bits become the result: 0 gives -1 and 65535 gives 1.
    uint32_t h =
        static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 32767.5f - 1.0f;
}

std::shared_ptr<Texture2D> PaintGrass() {
    return Paint([](float u, float v, int x, int y) {
        const float patches = Fractal(u, v, 11, 4, 4);
        const float blades = Fractal(u, v, 23, 32, 2);
        // Noise below about 0.14 gives the first colour pure, and above about 0.86 the second.
        Color c = Mix(Color{0.30f, 0.47f, 0.20f, 1}, Color{0.45f, 0.58f, 0.25f, 1}, patches * 1.4f - 0.2f);
        c = Mix(c, Color{0.22f, 0.38f, 0.15f, 1}, (blades - 0.5f) * 1.5f);
        return Scale(c, 1.0f + Grain(x, y, 5) * 0.06f);
    });
}

std::shared_ptr<Texture2D> PaintDirt() {
    return Paint([](float u, float v, int x, int y) {
        const float n = Fractal(u, v, 31, 4, 5);
        Color c = Mix(Color{0.42f, 0.33f, 0.24f, 1}, Color{0.58f, 0.47f, 0.34f, 1}, n * 1.3f - 0.15f);
        const float pebble = Fractal(u, v, 37, 48, 1);
        // The mix starts from nothing at the threshold, so pebbles have soft rims: 0.88 mixes in
        // 0.6 of the stone colour.
        if (pebble > 0.78f) c = Mix(c, Color{0.66f, 0.62f, 0.56f, 1}, (pebble - 0.78f) * 6);
        return Scale(c, 1.0f + Grain(x, y, 9) * 0.08f);
    });
}

std::shared_ptr<Texture2D> PaintConcrete() {
    return Paint([](float u, float v, int x, int y) {
        const float n = Fractal(u, v, 41, 4, 5);
        Color c = Mix(Color{0.55f, 0.55f, 0.53f, 1}, Color{0.68f, 0.67f, 0.64f, 1}, n);
        const float stain = Fractal(u, v, 43, 2, 3);
        if (stain < 0.35f) c = Scale(c, 0.85f + stain * 0.4f);
        // Joints between four slabs.
        if (x % (kSize / 2) < 2 || y % (kSize / 2) < 2) c = Scale(c, 0.6f);
        return Scale(c, 1.0f + Grain(x, y, 13) * 0.05f);
    });
}

std::shared_ptr<Texture2D> PaintAsphalt() {
    return Paint([](float u, float v, int x, int y) {
        const float n = Fractal(u, v, 51, 8, 4);
        Color c = Mix(Color{0.16f, 0.16f, 0.17f, 1}, Color{0.26f, 0.26f, 0.27f, 1}, n);
        return Scale(c, 1.0f + Grain(x, y, 17) * 0.18f);
    });
}

std::shared_ptr<Texture2D> PaintBricks() {
    return Paint([](float u, float v, int x, int y) {
        constexpr int kRow = kSize / 8, kBrick = kSize / 4;
        const int row = y / kRow;
        // Odd rows move by half a brick, 32 pixels. There x = 255 becomes 287, in brick 4, which
        // the % 4 below turns into brick 0, the one x = 0 lies in; a brick cut by the edge keeps
        // one tone.
        const int shifted = x + (row % 2) * (kBrick / 2);
        const bool mortar = y % kRow < 3 || shifted % kBrick < 3;
        if (mortar) return Scale(Color{0.62f, 0.6f, 0.56f, 1}, 1.0f + Grain(x, y, 19) * 0.05f);
        const float tone = Fractal(static_cast<float>((shifted / kBrick) % 4) / 4.0f,
                                   static_cast<float>(row) / 8.0f, 59, 4, 1);
        Color c = Mix(Color{0.50f, 0.22f, 0.16f, 1}, Color{0.66f, 0.33f, 0.22f, 1}, tone);
        c = Scale(c, 0.92f + Fractal(u, v, 61, 16, 2) * 0.16f);
        return Scale(c, 1.0f + Grain(x, y, 23) * 0.05f);
    });
}

std::shared_ptr<Texture2D> PaintPlanks() {
    return Paint([](float u, float v, int x, int y) {
        constexpr int kBoard = kSize / 4;
        const int board = x / kBoard;
        // Each board reads its own strip of the noise, board 1 from 0.3125 on. The jump between
        // strips falls where the two dark columns are drawn.
        const float grain = Fractal(u * 0.25f + static_cast<float>(board) * 0.25f, v, 71, 16, 3);
        Color c = Mix(Color{0.45f, 0.31f, 0.18f, 1}, Color{0.62f, 0.45f, 0.27f, 1}, grain);
        if (x % kBoard < 2) c = Scale(c, 0.55f);
        return Scale(c, 1.0f + Grain(x, y, 29) * 0.04f);
    });
}

std::shared_ptr<Texture2D> PaintHazard() {
    return Paint([](float, float, int x, int y) {
        // Diagonal bands, 64 pixels wide along a row. The picture holds four, an even number, so
        // the colours stay in step where it repeats.
        const bool yellow = ((x + y) / (kSize / 4)) % 2 == 0;
        Color c = yellow ? Color{0.95f, 0.75f, 0.1f, 1} : Color{0.12f, 0.12f, 0.12f, 1};
        return Scale(c, 1.0f + Grain(x, y, 31) * 0.05f);
    });
}

std::shared_ptr<Texture2D> PaintFloorTiles() {
    return Paint([](float u, float v, int x, int y) {
        const float n = Fractal(u, v, 81, 4, 4);
        Color c = Mix(Color{0.40f, 0.43f, 0.46f, 1}, Color{0.48f, 0.51f, 0.54f, 1}, n);
        const float oil = Fractal(u, v, 83, 3, 3);
        if (oil < 0.3f) c = Scale(c, 0.75f + oil);
        if (x % (kSize / 2) < 3 || y % (kSize / 2) < 3) c = Scale(c, 0.7f);
        return Scale(c, 1.0f + Grain(x, y, 37) * 0.04f);
    });
}

std::shared_ptr<Texture2D> PaintDetail() {
    return Paint([](float u, float v, int x, int y) {
        const float clumps = Fractal(u, v, 91, 8, 3);
        const float fine = Fractal(u, v, 97, 64, 1);
        float k = 0.82f + clumps * 0.14f + (fine - 0.5f) * 0.12f + Grain(x, y, 41) * 0.04f;
        return Color{k, k, k, 1};
    });
}

std::shared_ptr<Texture2D> PaintSand() {
    return Paint([](float u, float v, int x, int y) {
        const float dunes = Fractal(u, v, 101, 4, 4);
        // Rake lines across the arena.
        const float rake = 0.5f + 0.5f * std::sin((v * 24 + Fractal(u, v, 103, 8, 2) * 0.6f) * 2 * math::Pi);
        Color c = Mix(Color{0.76f, 0.62f, 0.44f, 1}, Color{0.88f, 0.76f, 0.56f, 1}, dunes * 1.2f - 0.1f);
        // rake makes 24 whole waves over v, so the lines meet where the picture repeats; here they
        // swing the brightness between 0.94 and 1.02.
        c = Scale(c, 0.94f + rake * 0.08f);
        return Scale(c, 1.0f + Grain(x, y, 43) * 0.07f);
    });
}

struct Recipe {
    const char* name;
    std::shared_ptr<Texture2D> (*paint)();
};
// Kept and Painted look names up here; the accessors below must spell them the same, or they get
// null.
constexpr Recipe kRecipes[] = {{"Grass", PaintGrass},       {"Dirt", PaintDirt},
                               {"Concrete", PaintConcrete}, {"Asphalt", PaintAsphalt},
                               {"Bricks", PaintBricks},     {"Planks", PaintPlanks},
                               {"Hazard", PaintHazard},     {"FloorTiles", PaintFloorTiles},
                               {"Detail", PaintDetail},     {"Sand", PaintSand}};

// From the data folder's cache, painted and stored there when it is not.
std::shared_ptr<Texture2D> Kept(std::string_view name) {
    for (const Recipe& r : kRecipes)
        if (name == r.name) {
            auto texture = picture_cache::Get(r.name, kRecipeVersion, kSize, kSize, r.paint);
            // A picture read from the cache has not been through Paint, so the wrap mode is set
            // here for both cases.
            if (texture) texture->wrapMode = TextureWrap::Repeat;
            return texture;
        }
    return nullptr;
}
}  // namespace

// Asks picture_cache at each call, unlike the accessors below, which keep what they got.
std::shared_ptr<Texture2D> FromCache(std::string_view name) {
    return Kept(name);
}

std::shared_ptr<Texture2D> Painted(std::string_view name) {
    for (const Recipe& r : kRecipes)
        if (name == r.name) return r.paint();
    return nullptr;
}

// The static is set on the first call, once even with several threads, and holds the texture until
// the program ends. A null result is kept too and not tried again.
std::shared_ptr<Texture2D> Grass() {
    static const std::shared_ptr<Texture2D> texture = Kept("Grass");
    return texture;
}

std::shared_ptr<Texture2D> Dirt() {
    static const std::shared_ptr<Texture2D> texture = Kept("Dirt");
    return texture;
}

std::shared_ptr<Texture2D> Concrete() {
    static const std::shared_ptr<Texture2D> texture = Kept("Concrete");
    return texture;
}

std::shared_ptr<Texture2D> Asphalt() {
    static const std::shared_ptr<Texture2D> texture = Kept("Asphalt");
    return texture;
}

std::shared_ptr<Texture2D> Bricks() {
    static const std::shared_ptr<Texture2D> texture = Kept("Bricks");
    return texture;
}

std::shared_ptr<Texture2D> Planks() {
    static const std::shared_ptr<Texture2D> texture = Kept("Planks");
    return texture;
}

std::shared_ptr<Texture2D> Hazard() {
    static const std::shared_ptr<Texture2D> texture = Kept("Hazard");
    return texture;
}

std::shared_ptr<Texture2D> FloorTiles() {
    static const std::shared_ptr<Texture2D> texture = Kept("FloorTiles");
    return texture;
}

std::shared_ptr<Texture2D> Detail() {
    static const std::shared_ptr<Texture2D> texture = Kept("Detail");
    return texture;
}

// As with the others above, callers share one texture, so a change to it reaches all of them.
std::shared_ptr<Texture2D> Sand() {
    static const std::shared_ptr<Texture2D> texture = Kept("Sand");
    return texture;
}

}  // namespace game::scenery_textures
