/*
 * Draws four pictures in code and registers each with the engine's sprites under a fixed name.
 * Paint walks the pixels and asks a painter for the colour at a point scaled to 0..1, so the
 * shapes don't depend on the pixel size. The painters keep no state, and each returns on the first
 * shape hit, so the order of their tests is the layering.
 */
#include "game/progression/prize_sprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/math.h"
#include "engine/ui/sprites.h"
#include "game/garage/screenshot_helper.h"

namespace game {

namespace {

using Painter = std::function<engine::Color(float x, float y)>;  // x, y in [0, 1], y down

void Paint(const char* name, int width, int height, const Painter& paint) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Sampled at pixel centres: over 96 pixels x runs from 0.5/96 to 95.5/96, so a shape
            // stays symmetric and a painter never gets exactly 0 or 1.
            const engine::Color c = paint((x + 0.5f) / width, (y + 0.5f) / height);
            uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            // The clamp matters because a shaded channel can pass 1, as on the coin's upper left,
            // and a float above 255 doesn't fit a byte. The cast truncates, so 0.5 becomes 127.
            p[0] = static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255);
            p[1] = static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255);
            p[2] = static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255);
            p[3] = static_cast<uint8_t>(std::clamp(c.a, 0.0f, 1.0f) * 255);
        }
    engine::ui::Sprites::Register(name, width, height, std::move(rgba));
}

// A gold coin with a rim and a stamped bar.
engine::Color Coin(float x, float y) {
    const float d = std::hypot(x - 0.5f, y - 0.5f);
    if (d > 0.46f) return engine::Color::Clear();
    // Light from the upper left: 1 on the diagonal through the centre, about 1.19 at the
    // upper-left edge of the face and 0.81 at the lower right.
    const float shade = 1.0f - 0.35f * (x + y - 1.0f);
    if (d > 0.38f) return {0.78f * shade, 0.55f * shade, 0.12f * shade, 1};
    const bool stamp = std::fabs(x - 0.5f) < 0.07f && std::fabs(y - 0.5f) < 0.24f;
    const bool band = std::fabs(y - 0.5f) < 0.06f && std::fabs(x - 0.5f) < 0.18f;
    if (stamp || band) return {0.72f * shade, 0.5f * shade, 0.1f * shade, 1};
    return {1.0f * shade, 0.82f * shade, 0.3f * shade, 1};
}

// A blue block with a white plus.
engine::Color Space(float x, float y) {
    if (x < 0.1f || x > 0.9f || y < 0.1f || y > 0.9f) return engine::Color::Clear();
    const bool plus = (std::fabs(x - 0.5f) < 0.08f && std::fabs(y - 0.5f) < 0.28f) ||
                      (std::fabs(y - 0.5f) < 0.08f && std::fabs(x - 0.5f) < 0.28f);
    if (plus) return engine::Color::White();
    const bool edge = x < 0.16f || x > 0.84f || y < 0.16f || y > 0.84f;
    return edge ? engine::Color{0.12f, 0.32f, 0.62f, 1} : engine::Color{0.22f, 0.5f, 0.88f, 1};
}

// A wooden box with a gold band and lock.
engine::Color Box(float x, float y) {
    if (x < 0.08f || x > 0.92f || y < 0.18f || y > 0.9f) return engine::Color::Clear();
    const bool lid = y < 0.42f;
    const bool band = std::fabs(x - 0.5f) < 0.07f;
    const bool lock = std::fabs(x - 0.5f) < 0.11f && std::fabs(y - 0.45f) < 0.08f;
    if (lock) return {1.0f, 0.88f, 0.4f, 1};
    if (band) return {0.9f, 0.7f, 0.2f, 1};
    const bool edge = x < 0.13f || x > 0.87f || y < 0.23f || y > 0.85f || std::fabs(y - 0.42f) < 0.02f;
    if (edge) return {0.3f, 0.17f, 0.07f, 1};
    // Faint horizontal stripes, one about every 0.1 of the height, made by shifting red alone.
    const float grain = 0.04f * std::sin(y * 60.0f);
    return lid ? engine::Color{0.62f + grain, 0.38f, 0.16f, 1} : engine::Color{0.52f + grain, 0.3f, 0.12f, 1};
}

// A garage door, shut.
engine::Color EmptyGarage(float x, float y) {
    if (y < 0.12f) return {0.2f, 0.22f, 0.26f, 1};
    if (x < 0.1f || x > 0.9f) return {0.2f, 0.22f, 0.26f, 1};
    // Twenty slats to the full height, the first 12% of each dark: y = 0.5 leaves 0 and is dark,
    // 0.53 leaves 0.6 and is light.
    const bool slat = std::fmod(y * 20.0f, 1.0f) < 0.12f;
    return slat ? engine::Color{0.28f, 0.31f, 0.36f, 1} : engine::Color{0.38f, 0.42f, 0.48f, 1};
}

}  // namespace

void PrizeSprites::Register() {
    Paint(kMoney, kPrizeSize, kPrizeSize, Coin);
    Paint(kSpace, kPrizeSize, kPrizeSize, Space);
    Paint(kLootBox, kBoxSize, kBoxSize, Box);
    Paint(kEmptyGarage, ScreenshotHelper::kWidth, ScreenshotHelper::kHeight, EmptyGarage);
}

}  // namespace game
