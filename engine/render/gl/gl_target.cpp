/*
 * Manages an offscreen framebuffer that can be asked for again with another size or format. Ensure
 * keeps the buffers when the request matches them and otherwise releases and rebuilds them, which
 * leaves framebuffer 0 bound, so Bind has to follow it before drawing. Read copies the pixels into
 * memory.
 */
#include "engine/render/gl/gl_target.h"

#include <cstring>

namespace engine {

bool GlTarget::Ensure(int width, int height, GLenum colorFormat, bool depth, bool linearFilter) {
    if (fbo_ && width == width_ && height == height_ && colorFormat == format_ && depth == hasDepth_)
        return true;
    Release();
    width_ = width;
    height_ = height;
    format_ = colorFormat;
    hasDepth_ = depth;
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    const bool isFloat = colorFormat == GL_RGBA16F || colorFormat == GL_R11F_G11F_B10F;
    // ES pairs each sized format with one external format: three channels for R11F_G11F_B10F.
    const GLenum external = colorFormat == GL_R11F_G11F_B10F ? GL_RGB : GL_RGBA;
    // Storage only, with no pixels passed; the external format and type must still suit the sized
    // format, or ES rejects the call.
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(colorFormat), width, height, 0, external,
                 isFloat ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE, nullptr);
    GLint filter = linearFilter ? GL_LINEAR : GL_NEAREST;
    // There are no mipmaps, and GL's default minifying filter would need them for the texture to
    // be complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Filters such as the blur sample past the border; clamping stops them picking up the opposite
    // edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    if (depth) {
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

void GlTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // The viewport is not part of the framebuffer, so it has to follow the target's size here.
    glViewport(0, 0, width_, height_);
}

void GlTarget::Release() {
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (color_) glDeleteTextures(1, &color_);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    // Zeroed names make a second Release do nothing and force the next Ensure to rebuild.
    fbo_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

Image GlTarget::Read() const {
    Image img;
    if (!fbo_) return img;
    img.width = width_;
    img.height = height_;
    std::vector<uint8_t> raw(static_cast<size_t>(width_) * height_ * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    // Rows must be packed without padding to fit raw exactly, whatever alignment was set before.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    img.rgba.resize(raw.size());
    const size_t row = static_cast<size_t>(width_) * 4;
    // GL's row 0 is the bottom one: with a height of 3 it lands in row 2 of the image.
    for (int y = 0; y < height_; ++y)
        std::memcpy(&img.rgba[static_cast<size_t>(height_ - 1 - y) * row], &raw[static_cast<size_t>(y) * row],
                    row);
    return img;
}

}  // namespace engine
