/*
 * Holds RGBA bytes with the top row first, while pixel access counts y from the bottom. Each
 * change to the pixels takes a fresh version number, which lets a holder of an older copy notice
 * it.
 */
#include "engine/render/texture_2d.h"

#include <algorithm>
#include <atomic>

namespace engine {

uint64_t Texture2D::NextVersion() {
    // Atomic, so textures made on different threads cannot draw the same number; the first one
    // handed out is 1.
    static std::atomic<uint64_t> last{0};
    return ++last;
}

Texture2D::Texture2D(int width, int height) {
    // Sizes below 1 become 1; the pixels start as transparent black.
    image_.width = std::max(width, 1);
    image_.height = std::max(height, 1);
    image_.rgba.assign(static_cast<size_t>(image_.width) * image_.height * 4, 0);
}

void Texture2D::SetImage(Image image) {
    image_ = std::move(image);
    version_ = NextVersion();
}

Color Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return Color::Clear();
    // Flips y: in a 10 x 4 picture, pixel (2, 0) is in stored row 3, at byte (3 * 10 + 2) * 4 =
    // 128.
    size_t i = (static_cast<size_t>(height() - 1 - y) * width() + x) * 4;
    return {image_.rgba[i] / 255.0f, image_.rgba[i + 1] / 255.0f, image_.rgba[i + 2] / 255.0f,
            image_.rgba[i + 3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    size_t i = (static_cast<size_t>(height() - 1 - y) * width() + x) * 4;
    // Adding 0.5 rounds to nearest: 0.5 becomes 128.
    auto b = [](float v) { return static_cast<uint8_t>(math::Clamp01(v) * 255.0f + 0.5f); };
    image_.rgba[i] = b(c.r);
    image_.rgba[i + 1] = b(c.g);
    image_.rgba[i + 2] = b(c.b);
    image_.rgba[i + 3] = b(c.a);
    version_ = NextVersion();
}

void Texture2D::Fill(Color c) {
    auto b = [](float v) { return static_cast<uint8_t>(math::Clamp01(v) * 255.0f + 0.5f); };
    for (size_t i = 0; i + 3 < image_.rgba.size(); i += 4) {
        image_.rgba[i] = b(c.r);
        image_.rgba[i + 1] = b(c.g);
        image_.rgba[i + 2] = b(c.b);
        image_.rgba[i + 3] = b(c.a);
    }
    version_ = NextVersion();
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    return EncodePng(image_);
}

bool Texture2D::LoadImage(const std::vector<uint8_t>& png) {
    auto img = DecodePng(png);
    // Decoding fills a separate image, so failure leaves pixels and version alone.
    if (!img) return false;
    SetImage(std::move(*img));
    return true;
}

}  // namespace engine
