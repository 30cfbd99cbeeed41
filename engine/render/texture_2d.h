#pragma once
// A picture in memory (RGBA8, rows top to bottom) that UI images and materials show.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/png.h"

namespace engine {

// Clamp: the edge pixels stretch on; Repeat: the picture tiles (and is mip-mapped for distance).
enum class TextureWrap { Clamp, Repeat };

class Texture2D {
public:
    TextureWrap wrapMode = TextureWrap::Clamp;

    Texture2D() = default;
    Texture2D(int width, int height);

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    const Image& image() const { return image_; }
    void SetImage(Image image);

    // Pixel (x, y) with y from the bottom row up, as read-back code expects.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    void Fill(Color c);

    std::vector<uint8_t> EncodeToPNG() const;
    // Replaces size and pixels with a decoded PNG; false (unchanged) when not a picture.
    bool LoadImage(const std::vector<uint8_t>& png);

    // Unique across every texture of the process: a renderer that caches by address must not
    // take a new texture made where a freed one lay for the old picture.
    uint64_t version() const { return version_; }

private:
    static uint64_t NextVersion();
    Image image_;
    uint64_t version_ = NextVersion();
};

}  // namespace engine
