/*
 * Renders a list of posed mesh parts into a square picture with a transparent background. Create
 * builds the shader once. Render then fits an orthographic view around the parts' vertices, draws
 * them into an enlarged offscreen target, opaque submeshes first and see-through ones after, reads
 * the pixels back and passes them to Downsample. The target holds premultiplied colour from clear
 * to read-back, and only Downsample turns it into straight alpha. Both need a current GL context,
 * and a Render that gets as far as drawing changes GL state such as culling and depth testing
 * without saving the earlier values.
 */
#include "engine/render/gl/gl_icon_renderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "engine/core/log.h"
#include "engine/render/gl/gl_instances.h"
#include "engine/render/gl/gl_shaders.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

namespace {
constexpr int kSamples = 2;  // per axis

// Averages kSamples x kSamples blocks of a premultiplied picture and returns straight alpha.
Image Downsample(const Image& big, int size) {
    Image out;
    out.width = out.height = size;
    out.rgba.assign(static_cast<size_t>(size) * size * 4, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    size_t i = (static_cast<size_t>(y * kSamples + sy) * big.width + (x * kSamples + sx)) * 4;
                    for (int c = 0; c < 4; ++c) sum[c] += big.rgba[i + static_cast<size_t>(c)];
                }
            uint8_t* o = &out.rgba[(static_cast<size_t>(y) * size + x) * 4];
            o[3] = static_cast<uint8_t>(sum[3] / (kSamples * kSamples));
            // With no coverage the pixel stays at the zeros it was assigned, and the division
            // below never sees a zero alpha.
            if (sum[3] == 0) continue;
            // Dividing by summed alpha keeps edges from darkening: two opaque red samples of four
            // give red 510 and alpha 510, so red is 510 * 255 / 510 = 255 while alpha is 510 / 4 =
            // 127. The clamp covers colour sums that rounding left above alpha.
            for (int c = 0; c < 3; ++c) o[c] = static_cast<uint8_t>(std::min(255u, sum[c] * 255u / sum[3]));
        }
    return out;
}
}  // namespace

std::unique_ptr<GlIconRenderer> GlIconRenderer::Create() {
    std::unique_ptr<GlIconRenderer> r(new GlIconRenderer());
    if (!r->shader_.Build("icon", glsl::kSceneVertex, glsl::kSceneFragment)) {
        Log::Error("Icon renderer: the scene program does not build; no block icons");
        return nullptr;
    }
    return r;
}

Quaternion GlIconRenderer::ViewRotation() {
    return math::Euler(30, 45, 0);
}

std::optional<Image> GlIconRenderer::Render(const std::vector<IconPart>& parts, int size) {
    if (size < 1 || size > kMaxSize) return std::nullopt;
    const Quaternion viewRot = ViewRotation();
    const Quaternion toView = glm::inverse(viewRot);

    // Fit the view to every vertex: ortho box in the camera's axes.
    Vector3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    // The part pointer refers into the caller's vector, so a Draw is valid only during the Render
    // call. The mesh is filled in by a second loop, once it is known that something can be drawn.
    struct Draw {
        const GlMesh* mesh;
        const IconPart* part;
    };
    std::vector<Draw> draws;
    for (const IconPart& p : parts) {
        if (!p.mesh || p.mesh->vertices().empty() || p.mesh->triangleCount() == 0) continue;
        for (const Vector3& v : p.mesh->vertices()) {
            Vector3 c = toView * Vector3(p.model * Vector4(v, 1.0f));
            lo = glm::min(lo, c);
            hi = glm::max(hi, c);
        }
        draws.push_back({nullptr, &p});
    }
    // Without a drawable part lo and hi still hold their inverted start values, and no view can be
    // derived from them.
    if (draws.empty()) return std::nullopt;
    for (Draw& d : draws) {
        d.mesh = meshes_.Get(d.part->mesh);
        // One mesh that cannot be had gives up the whole icon rather than returning a picture with
        // a part missing.
        if (!d.mesh) return std::nullopt;
    }

    const Vector3 centre = (lo + hi) * 0.5f;
    // The larger half extent serves both axes, so the square picture does not stretch the model,
    // and 4% is added as margin: 2 wide by 3 high gives 1.5 * 1.04 = 1.56. The floor keeps the box
    // from collapsing to zero width.
    const float half = std::max({(hi.x - lo.x) * 0.5f, (hi.y - lo.y) * 0.5f, 1e-3f}) * 1.04f;
    const float depth = std::max(hi.z - lo.z, 1e-3f);
    // Camera a little in front of the nearest point, looking along +Z of the view frame.
    const Vector3 eye = viewRot * Vector3(centre.x, centre.y, lo.z - 1.0f);
    Matrix4 worldToCamera = glm::inverse(math::TRS(eye, viewRot, Vector3(1)));
    // The camera frame looks along +Z, but glm::ortho by default expects the view along -Z, hence
    // the flip.
    Matrix4 view = glm::scale(Matrix4(1), Vector3(1, 1, -1)) * worldToCamera;
    // The eye sits 1 before the nearest point, so geometry spans 1 to depth + 1 and has 0.5 to
    // spare at either end; a depth of 2 lies at 1..3 within 0.5..3.5.
    Matrix4 proj = glm::ortho(-half, half, -half, half, 0.5f, depth + 1.5f);
    const Matrix4 viewProj = proj * view;

    const int px = size * kSamples;
    if (!target_.Ensure(px, px, GL_RGBA8, true)) {
        Log::Error("Icon renderer: offscreen target incomplete");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return std::nullopt;
    }
    target_.Bind();
    glDisable(GL_SCISSOR_TEST);
    // glClear obeys the depth mask and the scissor box, so both are set before clearing.
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);

    // One light from over the camera's left shoulder.
    const Vector3 sunDir = math::Normalized(viewRot * Vector3(0.45f, -0.6f, 0.65f));
    shader_.Use();
    shader_.Set("uViewProj", viewProj);
    shader_.Set("uLightVP", Matrix4(1));
    shader_.Set("uSunDir", sunDir);
    shader_.Set("uSunColor", Vector3(1.0f));
    shader_.Set("uAmbient", Vector3(0.22f));
    shader_.Set("uSkyTop", Vector3(0.7f, 0.8f, 0.95f));
    shader_.Set("uSkyGround", Vector3(0.35f, 0.33f, 0.3f));
    shader_.Set("uShadowOn", 0);
    shader_.Set("uShadowStrength", 0.0f);
    shader_.Set("uCamPos", eye);
    shader_.Set("uFog", 0);
    shader_.Set("uFogColor", Vector3(0.0f));
    shader_.Set("uFogDensity", 0.0f);
    shader_.Set("uDirect", 1);
    shader_.Set("uShadow", 1);
    shader_.Set("uTex", 0);
    shader_.Set("uHasTex", 0);

    // Each pass walks all parts and draws just the submeshes whose material matches the flag, so
    // one part can contribute to both passes.
    auto drawPass = [&](bool transparent) {
        for (const Draw& d : draws) {
            const IconPart& p = *d.part;
            glBindVertexArray(d.mesh->vao);
            SetSingleInstance(p.model);
            for (size_t s = 0; s < d.mesh->submeshes.size(); ++s) {
                const auto& range = d.mesh->submeshes[s];
                if (range.count == 0) continue;
                std::shared_ptr<Material> mat;
                // With fewer materials than submeshes the last one repeats: three submeshes and
                // two materials use 0, 1, 1.
                if (!p.materials.empty()) mat = p.materials[std::min(s, p.materials.size() - 1)];
                if (!mat) mat = Material::Default();
                if (mat->transparent != transparent) continue;
                const Color& c = mat->color;
                // Opaque materials write alpha 1 whatever their colour says, so they count as full
                // coverage.
                shader_.Set("uColor", Vector4(c.r, c.g, c.b, transparent ? c.a : 1.0f));
                shader_.Set("uEmission", Vector3(mat->emission.r, mat->emission.g, mat->emission.b));
                shader_.Set("uSmooth", mat->smoothness);
                glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                               reinterpret_cast<void*>(range.offset));
            }
        }
    };
    glDisable(GL_BLEND);
    drawPass(false);
    // See-through parts over a transparent background: keep the colour premultiplied and
    // let alpha gather coverage, so the picture can be turned back to straight alpha.
    glEnable(GL_BLEND);
    // White at alpha 0.5 over the empty background stores colour 0.5 and alpha 0.5; a second such
    // layer raises alpha to 0.5 + 0.5 * 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // See-through surfaces are still hidden by opaque ones in front, but do not block one another
    // through the depth buffer.
    glDepthMask(GL_FALSE);
    drawPass(true);

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glUseProgram(0);
    Image big = target_.Read();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Downsample indexes the picture without bounds checks, so a short read-back must stop here.
    if (big.rgba.size() != static_cast<size_t>(px) * px * 4) return std::nullopt;
    return Downsample(big, size);
}

}  // namespace engine
