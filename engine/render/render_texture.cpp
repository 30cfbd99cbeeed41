/*
 * Keeps a render target's size and the last picture handed to it, and copies that picture out as a
 * texture on request.
 */
#include "engine/render/render_texture.h"

#include <algorithm>

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : width_(std::clamp(width, 1, 8192)), height_(std::clamp(height, 1, 8192)), depthBits_(depthBits) {}

void RenderTexture::SetContents(Image image) {
    contents_ = std::move(image);
}

std::shared_ptr<Texture2D> RenderTexture::ReadPixels() const {
    auto tex = std::make_shared<Texture2D>(width_, height_);
    // With no contents yet, or contents of another size, the texture stays transparent black at
    // the target's size.
    if (contents_.width == width_ && contents_.height == height_) tex->SetImage(contents_);
    return tex;
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBits) {
    return std::make_shared<RenderTexture>(width, height, depthBits);
}

}  // namespace engine
