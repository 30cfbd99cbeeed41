#pragma once
// A render target a camera draws into instead of the screen. The GL renderer keeps the
// GPU side; ReadPixels copies the last frame back (headless: the clear colour).
#include <memory>

#include "engine/math/math.h"
#include "engine/render/texture_2d.h"

namespace engine {

class RenderTexture {
public:
    RenderTexture(int width, int height, int depthBits = 24);

    int width() const { return width_; }
    int height() const { return height_; }
    int depthBits() const { return depthBits_; }

    // What the last render left in the target (set by the renderer).
    const Image& contents() const { return contents_; }
    void SetContents(Image image);
    bool hasContents() const { return !contents_.rgba.empty(); }

    // Copies the target into a new texture of the same size.
    std::shared_ptr<Texture2D> ReadPixels() const;

    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBits = 24);
    static void ReleaseTemporary(std::shared_ptr<RenderTexture>& rt) { rt.reset(); }

private:
    int width_, height_, depthBits_;
    Image contents_;
};

}  // namespace engine
