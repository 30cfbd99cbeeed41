/*
 * Turns the HDR scene texture into the final picture in five full-screen passes: bright parts,
 * horizontal blur, vertical blur, composite with the scene, and FXAA into the caller's
 * framebuffer. Each pass reads what an earlier one wrote, so their order is fixed. Apply leaves
 * depth test, blending and culling off, so later drawing has to enable what it needs.
 */
#include "engine/render/gl/gl_post.h"

#include <algorithm>

#include "engine/render/gl/gl_shaders.h"

namespace engine {

bool GlPost::Init() {
    // The passes read no vertex buffers, but a core profile still demands a bound vertex array to
    // draw.
    glGenVertexArrays(1, &vao_);
    return bright_.Build("bright", glsl::kFullscreenVertex, glsl::kBrightFragment) &&
           blur_.Build("blur", glsl::kFullscreenVertex, glsl::kBlurFragment) &&
           composite_.Build("composite", glsl::kFullscreenVertex, glsl::kCompositeFragment) &&
           fxaa_.Build("fxaa", glsl::kFullscreenVertex, glsl::kFxaaFragment);
}

void GlPost::Apply(const GlTarget& hdr, GLuint outFbo, int x, int y, int w, int h) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    // Bloom works at a quarter of the size each way: 1920x1080 becomes 480x270. The floor of 1
    // keeps tiny views from asking for an empty texture and protects the divisions by qw and qh.
    const int qw = std::max(1, hdr.width() / 4), qh = std::max(1, hdr.height() / 4);
    half_.Ensure(qw, qh, GL_RGBA16F, false);
    blurA_.Ensure(qw, qh, GL_RGBA16F, false);
    blurB_.Ensure(qw, qh, GL_RGBA16F, false);
    ldr_.Ensure(hdr.width(), hdr.height(), GL_RGBA8, false);
    glActiveTexture(GL_TEXTURE0);

    half_.Bind();
    bright_.Use();
    bright_.Set("uSrc", 0);
    bright_.Set("uThreshold", 0.9f);
    glBindTexture(GL_TEXTURE_2D, hdr.color());
    glDrawArrays(GL_TRIANGLES, 0, 3);

    blur_.Use();
    blur_.Set("uSrc", 0);
    blurA_.Bind();
    // The blur is split into a horizontal and a vertical pass, which needs far fewer samples than
    // a square one. Steps are 1.5 texels of the small texture.
    blur_.Set("uStep", Vector2(1.5f / qw, 0));
    glBindTexture(GL_TEXTURE_2D, half_.color());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // A second target is needed because a texture must not be read while it is being drawn into.
    blurB_.Bind();
    blur_.Set("uStep", Vector2(0, 1.5f / qh));
    glBindTexture(GL_TEXTURE_2D, blurA_.color());
    glDrawArrays(GL_TRIANGLES, 0, 3);

    ldr_.Bind();
    composite_.Use();
    composite_.Set("uScene", 0);
    composite_.Set("uBloom", 1);
    composite_.Set("uBloomStrength", 0.35f);
    composite_.Set("uExposure", 1.1f);
    glBindTexture(GL_TEXTURE_2D, hdr.color());
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, blurB_.color());
    // Unit 0 is made active again because the next pass binds its source without choosing a unit.
    glActiveTexture(GL_TEXTURE0);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    // Only this last pass touches the caller's framebuffer, so the view's offset and size apply
    // here alone.
    glBindFramebuffer(GL_FRAMEBUFFER, outFbo);
    glViewport(x, y, w, h);
    fxaa_.Use();
    fxaa_.Set("uSrc", 0);
    fxaa_.Set("uTexel", Vector2(1.0f / ldr_.width(), 1.0f / ldr_.height()));
    glBindTexture(GL_TEXTURE_2D, ldr_.color());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace engine
