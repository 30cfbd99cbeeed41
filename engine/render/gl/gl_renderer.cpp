/*
 * Draws a world for one view: gathers visible mesh ranges, merges equal neighbours into instanced
 * draws, and runs shadow, sky, opaque, transparent and effect passes, then post-processing when it
 * is on. Init must succeed first; each frame then runs BeginFrame, any number of Render calls, and
 * EndFrame. The item lists are rebuilt per view and point into the mesh cache, whose frame stamps
 * keep those meshes alive until drawn. The passes share scratch lists for draws and instances, and
 * rely on GL state left by the steps before them. The last view's matrix and rectangle remain for
 * WorldToScreen.
 */
#include "engine/render/gl/gl_renderer.h"

#include <algorithm>
#include <chrono>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/gl/gl_shaders.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture_2d.h"

namespace engine {

// One mesh range at one placement, before merging. The mesh and material pointers are borrowed and
// serve only the view being drawn.
struct GlRenderer::Item {
    const GlMesh* mesh;
    int range;
    const Material* material;
    Matrix4 model;
    float distance;
    bool castShadows;
};

// One draw call: `count` instances of a mesh range with one material.
struct GlRenderer::Draw {
    const GlMesh* mesh;
    int range;
    const Material* material;
    size_t first;  // into the pass's instances
    int count;
};

namespace {
Vector3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}
}  // namespace

GlRenderer::GlRenderer() {
    // Baked plain ranges carry their colour, glow and shine in the vertices.
    plainMaterial_.name = "Baked";
    plainMaterial_.smoothness = 0;
}

// Deletes GL objects, so the context must still be current.
GlRenderer::~GlRenderer() {
    for (auto& [k, t] : textures_) glDeleteTextures(1, &t.id);
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (whiteTex_) glDeleteTextures(1, &whiteTex_);
}

bool GlRenderer::Init() {
    // The chain stops at the first program that fails, and nothing below it is created.
    bool ok = scene_.Build("scene", glsl::kSceneVertex, glsl::kSceneFragment) &&
              depth_.Build("depth", glsl::kDepthVertex, glsl::kDepthFragment) &&
              sky_.Build("sky", glsl::kFullscreenVertex, glsl::kSkyFragment) &&
              copy_.Build("copy", glsl::kFullscreenVertex, glsl::kCopyFragment) && effects_.Init() &&
              post_.Init();
    if (!ok) return false;
    caps_ = GlCaps::Detect();
    if (!caps_.floatColorBuffers)
        Log::Warning("Renderer: no float colour buffers on this GL; post-processing stays off");
    glGenVertexArrays(1, &emptyVao_);
    // Shadow map with hardware comparison for filtered (soft) look-ups. 24-bit depth with
    // unsigned ints: the one depth texture both GL 3.3 and ES 3.0 accept, comparison
    // filtering included.
    glGenTextures(1, &shadowTex_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    const GLenum noColour = GL_NONE;  // ES has no glDrawBuffer
    // The framebuffer has only a depth attachment; naming no colour buffer for drawing or reading
    // keeps desktop GL from calling it incomplete.
    glDrawBuffers(1, &noColour);
    glReadBuffer(GL_NONE);
    ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTex_);
    glBindTexture(GL_TEXTURE_2D, whiteTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    if (!ok) Log::Error("Renderer: shadow map framebuffer incomplete");
    return ok;
}

void GlRenderer::BeginFrame() {
    stats_ = RenderStats{};
    meshes_.BeginFrame();
    // Every 300th frame clears out unused entries, before this frame queues items that point at
    // them. A use count of 1 means this map holds the picture's last reference.
    if (++frame_ % 300 == 0) {
        meshes_.Collect();
        std::erase_if(pictureMaterials_,
                      [](const auto& kept) { return kept.second.mainTexture.use_count() == 1; });
    }
}

void GlRenderer::SetPresentSize(int width, int height) {
    presentW_ = width;
    presentH_ = height;
}

void GlRenderer::EndFrame() {
    // Publishes the counts summed over all views since BeginFrame.
    RenderStats::lastFrame() = stats_;
}

GLuint GlRenderer::TextureFor(const Texture2D& texture) {
    Tex& t = textures_[&texture];
    // An unchanged version skips the upload; a changed one refills the same texture name.
    if (t.id && t.version == texture.version()) return t.id;
    if (!t.id) glGenTextures(1, &t.id);
    t.version = texture.version();
    glBindTexture(GL_TEXTURE_2D, t.id);
    const Image& img = texture.image();
    // Upload bottom row first, so uv (0,0) is the picture's bottom-left.
    std::vector<uint8_t> flipped(img.rgba.size());
    const size_t row = static_cast<size_t>(img.width) * 4;
    // For a 2x3 picture a row is 8 bytes, and row 0 lands at byte (3 - 1 - 0) * 8 = 16, the last
    // row.
    for (int y = 0; y < img.height; ++y)
        std::copy_n(&img.rgba[static_cast<size_t>(y) * row], row,
                    &flipped[static_cast<size_t>(img.height - 1 - y) * row]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 flipped.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (texture.wrapMode == TextureWrap::Repeat) {
        // A tiled picture seen far away would shimmer without mip levels.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    return t.id;
}

// Resolves the look of each submesh, fetches the mesh baked with them, and queues an item per
// non-empty range of that copy. The material source must return a material for every submesh, as
// its result is dereferenced unchecked. looks_ is scratch, refilled on each call.
void GlRenderer::AddMesh(const std::shared_ptr<const Mesh>& mesh, const MaterialSource& materials,
                         const Matrix4& model, bool castShadows, const RenderView& view) {
    looks_.clear();
    for (int s = 0; s < mesh->subMeshCount(); ++s) looks_.push_back(MaterialLook::Of(*materials(s)));
    const GlMesh* gm = meshes_.GetBaked(mesh, looks_);
    if (!gm) return;
    // Distance is taken to the model's origin, not to its nearest surface, and all ranges of the
    // mesh share it.
    const float dist = glm::length(Vector3(model[3]) - view.position);
    for (int r = 0; r < static_cast<int>(gm->submeshes.size()); ++r) {
        const GlMesh::Range& range = gm->submeshes[static_cast<size_t>(r)];
        if (range.count == 0) continue;
        // A range without a material has its whole look in the vertices. A baked range with one
        // needs only its picture. Any other range keeps its own material and uniforms.
        const Material* mat = !range.material ? &plainMaterial_
                              : range.baked   ? PictureMaterial(*range.material)
                                              : range.material;
        Item it{gm, r, mat, model, dist, castShadows};
        (mat->transparent ? transparent_ : opaque_).push_back(it);
    }
}

// Gives every source material with the same picture one shared material. Batch compares material
// pointers, so differently coloured ranges with one picture can then share a draw.
const Material* GlRenderer::PictureMaterial(const Material& source) {
    if (!source.mainTexture) return &plainMaterial_;
    Material& m = pictureMaterials_[source.mainTexture.get()];
    if (!m.mainTexture) {
        m.name = "BakedPicture";
        m.smoothness = 0;
        m.mainTexture = source.mainTexture;  // kept while drawn: no other picture takes its address
    }
    return &m;
}

void GlRenderer::CollectItems(World& world, const RenderView& view) {
    opaque_.clear();
    transparent_.clear();
    shadowPivots_.clear();
    statics_.clear();
    // The mask keeps the shift within 32 bits: layer 33 tests bit 1.
    auto visible = [&](int layer) { return (view.cullingMask & (1u << (layer & 31))) != 0; };
    for (MeshRenderer* r : meshRenderers_.Of(world)) {
        if (!r->enabled()) continue;
        auto* filter = r->GetComponent<MeshFilter>();
        if (!filter || !filter->mesh || filter->mesh->subMeshCount() == 0) continue;
        // Static renderers are gathered before the layer test, so the batches do not depend on
        // this view's culling mask; each batch's layer is tested below.
        if (r->isStatic) {
            statics_.push_back(r);
            continue;
        }
        if (!visible(r->gameObject()->layer())) continue;
        ++stats_.meshRenderers;
        const size_t opaqueBefore = opaque_.size();
        const Matrix4 model = r->transform()->localToWorldMatrix();
        AddMesh(
            filter->mesh, [r](int s) { return r->MaterialFor(s); }, model, r->castShadows, view);
        // Only opaque items enter the shadow map, so an object that queued nothing but transparent
        // ranges must not widen the fitted box.
        if (r->castShadows && opaque_.size() > opaqueBefore) shadowPivots_.push_back(Vector3(model[3]));
    }
    staticBatches_.Update(statics_);
    for (const StaticBatches::Batch& b : staticBatches_.batches()) {
        if (!visible(b.layer)) continue;
        stats_.meshRenderers += static_cast<int>(b.sourcePositions.size());
        const CombinedMesh& m = b.merged;
        const size_t opaqueBefore = opaque_.size();
        AddMesh(
            m.mesh,
            [&m](int s) {
                if (m.materials.empty()) return Material::Default();
                // Submeshes beyond the material list reuse its last entry: with 2 materials,
                // submesh 5 takes index min(5, 1) = 1.
                const auto& mat = m.materials[std::min(static_cast<size_t>(s), m.materials.size() - 1)];
                return mat ? mat : Material::Default();
            },
            Matrix4(1), b.castShadows, view);
        // The shadow map is fitted to where the scenery's objects stand, as if drawn one by one.
        if (b.castShadows && opaque_.size() > opaqueBefore)
            shadowPivots_.insert(shadowPivots_.end(), b.sourcePositions.begin(), b.sourcePositions.end());
    }
    // Equal material, mesh and range must end up adjacent, since Batch merges neighbours only. The
    // pointer order means nothing beyond grouping. Within a group nearer instances come first, so
    // their depth can reject hidden pixels behind them.
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.range != b.range) return a.range < b.range;
        return a.distance < b.distance;
    });
    // Blending depends on order, so the farthest goes first, even where that splits up instances
    // of the same mesh.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Item& a, const Item& b) { return a.distance > b.distance; });
}

// Merges runs of equal neighbours and keeps the item order. Items A A B A give three draws: A with
// first 0 and count 2, B with first 2 and count 1, A with first 3 and count 1. With byMaterial
// false, the draw keeps the material of its first item, which the depth pass ignores.
void GlRenderer::Batch(const std::vector<const Item*>& items, bool byMaterial, std::vector<Draw>& draws,
                       std::vector<GlInstance>& instances) {
    draws.clear();
    instances.clear();
    for (const Item* it : items) {
        Draw* last = draws.empty() ? nullptr : &draws.back();
        const bool same = last && last->mesh == it->mesh && last->range == it->range &&
                          (!byMaterial || last->material == it->material);
        if (same) {
            ++last->count;
        } else {
            draws.push_back({it->mesh, it->range, it->material, instances.size(), 1});
        }
        instances.push_back(GlInstance::Of(it->model));
    }
}

// Fits the light's box, then draws the opaque casters into the shadow map. It changes the
// framebuffer, viewport and culling, so Render must set these again afterwards.
void GlRenderer::ShadowPass(const Vector3& sunDir) {
    // Fit an orthographic box around what casts shadows, bounded so a huge map keeps detail.
    if (shadowPivots_.empty()) {
        shadowsOn_ = false;
        return;
    }
    Bounds box(shadowPivots_.front(), Vector3(0));
    for (const Vector3& p : shadowPivots_) box.Encapsulate(p);
    // Pivots are points without size, so 4 units of margin make room for the objects around them.
    // A lone pivot gives radius 4, an extents length of 10 gives 14, and 100 is capped at 80,
    // leaving far casters outside the box.
    float radius = std::min(glm::length(box.extents) + 4.0f, 80.0f);
    Vector3 center = box.center;
    // With the sun almost straight up or down, a y up vector would be parallel to the view
    // direction and lookAt would break down.
    Vector3 up = std::abs(sunDir.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    // The eye stands two radii back towards the sun and the far plane lies at four, so the centre
    // falls midway: for radius 14, the eye is 28 away and the far plane at 56.
    Matrix4 lv = glm::lookAt(center - sunDir * radius * 2.0f, center, up);
    Matrix4 lp = glm::ortho(-radius, radius, -radius, radius, 0.1f, radius * 4.0f);
    lightVP_ = lp * lv;

    // Depth only: every caster of a mesh range in one call, whatever its material.
    std::vector<const Item*> casters;
    for (const Item& it : opaque_)
        if (it.castShadows) casters.push_back(&it);
    // opaque_ is ordered by material first, which would split one mesh used with several materials
    // into separate draws. Sorting pointers leaves opaque_ itself in order for the colour pass.
    std::sort(casters.begin(), casters.end(), [](const Item* a, const Item* b) {
        return a->mesh != b->mesh ? a->mesh < b->mesh : a->range < b->range;
    });
    Batch(casters, false, draws_, instances_);
    shadowInstances_.Upload(instances_);

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // Without culling, both sides of a surface cast a shadow, so open or one-sided meshes do too.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depth slightly away from the light, more on steep slopes, so lit surfaces do
    // not shadow themselves through rounding.
    glPolygonOffset(1.5f, 3.0f);
    depth_.Use();
    depth_.Set("uLightVP", lightVP_);
    for (const Draw& d : draws_) {
        glBindVertexArray(d.mesh->vao);
        // Must follow the vertex array bind. The same array is used by passes with different
        // instance buffers, so its pointers are set anew for each draw.
        shadowInstances_.Bind(d.first);
        auto& r = d.mesh->submeshes[static_cast<size_t>(d.range)];
        glDrawElementsInstanced(GL_TRIANGLES, r.count, GL_UNSIGNED_INT, reinterpret_cast<void*>(r.offset),
                                d.count);
        ++stats_.shadowDrawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    // Set only once the map and lightVP_ belong to this view; DrawItems passes it to the shader.
    shadowsOn_ = true;
}

// Draws items in the order given, so they must be sorted beforehand. Blending, depth and culling
// state are the caller's. It overwrites draws_ and instances_, which is fine because each pass
// finishes its draws before the next one batches.
void GlRenderer::DrawItems(const std::vector<Item>& items, GlInstanceBuffer& buffer, bool direct,
                           const Matrix4& viewProj, const RenderView& view) {
    std::vector<const Item*> order;
    order.reserve(items.size());
    for (const Item& it : items) order.push_back(&it);
    Batch(order, true, draws_, instances_);
    buffer.Upload(instances_);
    scene_.Use();
    scene_.Set("uViewProj", viewProj);
    scene_.Set("uLightVP", lightVP_);
    scene_.Set("uSunDir", sunDir_);
    scene_.Set("uSunColor", sunColor_);
    scene_.Set("uAmbient", Rgb(RenderSettings::ambientLight));
    scene_.Set("uSkyTop", Rgb(RenderSettings::skyTop));
    scene_.Set("uSkyGround", Rgb(RenderSettings::skyGround));
    scene_.Set("uShadowOn", shadowsOn_ ? 1 : 0);
    scene_.Set("uShadowStrength", shadowStrength_);
    scene_.Set("uCamPos", view.position);
    scene_.Set("uFog", RenderSettings::fog ? 1 : 0);
    scene_.Set("uFogColor", Rgb(RenderSettings::fogColor));
    scene_.Set("uFogDensity", RenderSettings::fogDensity);
    scene_.Set("uDirect", direct ? 1 : 0);
    scene_.Set("uShadow", 1);
    scene_.Set("uTex", 0);
    // The shadow map goes on unit 1, and unit 0 is left active, because the material binds below
    // and any upload inside TextureFor act on the active unit.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glActiveTexture(GL_TEXTURE0);
    const Material* current = nullptr;
    for (const Draw& d : draws_) {
        // Starts as null, so the first draw sets the uniforms; later draws with the same material
        // skip them.
        if (d.material != current) {
            current = d.material;
            const Color& c = current->color;
            // Opaque materials are forced to alpha 1, whatever alpha their colour holds.
            scene_.Set("uColor", Vector4(c.r, c.g, c.b, current->transparent ? c.a : 1.0f));
            scene_.Set("uEmission", Rgb(current->emission));
            scene_.Set("uSmooth", current->smoothness);
            if (current->mainTexture) {
                glBindTexture(GL_TEXTURE_2D, TextureFor(*current->mainTexture));
                scene_.Set("uHasTex", 1);
            } else {
                glBindTexture(GL_TEXTURE_2D, whiteTex_);
                scene_.Set("uHasTex", 0);
            }
        }
        glBindVertexArray(d.mesh->vao);
        buffer.Bind(d.first);
        auto& r = d.mesh->submeshes[static_cast<size_t>(d.range)];
        glDrawElementsInstanced(GL_TRIANGLES, r.count, GL_UNSIGNED_INT, reinterpret_cast<void*>(r.offset),
                                d.count);
        ++stats_.drawCalls;
        // 36 indices drawn 5 times count as 36 / 3 * 5 = 60 triangles.
        stats_.triangles += r.count / 3 * d.count;
    }
    glBindVertexArray(0);
}

// Renders one view into the screen target or the view's own render texture. Collection comes first
// because the shadow pass needs its casters, and the shadow map must be ready before the scene
// samples it.
void GlRenderer::Render(World& world, const RenderView& view, GlTarget& screen) {
    GlTarget* out = &screen;
    if (view.target) {
        // Each render texture gets its own GL target, created on first use and kept for later
        // frames.
        auto& t = targets_[view.target];
        if (!t) t = std::make_unique<GlTarget>();
        t->Ensure(view.target->width(), view.target->height(), GL_RGBA8, true);
        out = t.get();
    }
    // The viewport is a fraction of the target: x 0.5 and width 0.5 on 1920 pixels give x = 960
    // and w = 960. The minimum of 1 keeps the aspect ratio from dividing by zero.
    const int x = static_cast<int>(view.viewport.x * out->width());
    const int y = static_cast<int>(view.viewport.y * out->height());
    const int w = std::max(1, static_cast<int>(view.viewport.width * out->width()));
    const int h = std::max(1, static_cast<int>(view.viewport.height * out->height()));
    const Matrix4 viewProj = view.hasViewProj
                                 ? view.viewProj
                                 : view.ProjectionMatrix(static_cast<float>(w) / h) * view.ViewMatrix();
    // Remembered for WorldToScreen, so with several views the last one rendered decides its
    // answers.
    lastViewProj_ = viewProj;
    lastX_ = x, lastY_ = y, lastW_ = w, lastH_ = h;
    const bool toScreen = out == &screen && presentW_ > 0 && presentH_ > 0;
    // Maps rendered pixels to presented ones: a 960 wide target shown at 1920 gives 2. Render
    // textures, or an unset present size, use 1.
    lastScaleX_ = toScreen ? static_cast<float>(presentW_) / static_cast<float>(out->width()) : 1.0f;
    lastScaleY_ = toScreen ? static_cast<float>(presentH_) / static_cast<float>(out->height()) : 1.0f;

    CollectItems(world, view);

    // The sun: first active directional light.
    Light* sun = nullptr;
    for (Light* l : lights_.Of(world))
        if (l->enabled() && l->type == LightType::Directional) {
            sun = l;
            break;
        }
    // Without a sun the direction is still a usable unit vector, while colour and shadow strength
    // are zero.
    sunDir_ = sun ? math::Normalized(sun->direction()) : math::Normalized(Vector3(0.3f, -1.0f, 0.4f));
    sunColor_ = sun ? Rgb(sun->color) * sun->intensity : Vector3(0.0f);
    shadowStrength_ = sun ? sun->shadowStrength : 0.0f;
    // Cleared first because the shadow pass may be skipped or return early, and a value from the
    // previous view would then stay in force.
    shadowsOn_ = false;
    if (sun && RenderSettings::shadows && sun->shadows != LightShadows::None) ShadowPass(sunDir_);

    const bool post = RenderSettings::postProcessing && caps_.floatColorBuffers;
    const bool direct = !post;
    if (post) {
        // The HDR target has just the viewport's size, so the scene is drawn without the x, y
        // offset; post_.Apply places the result.
        hdr_.Ensure(w, h, GL_RGBA16F, true);
        hdr_.Bind();
    } else {
        out->Bind();
        glViewport(x, y, w, h);
        // glClear ignores the viewport but obeys the scissor; without it this view would wipe the
        // rest of the target.
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, w, h);
    }
    glDepthMask(GL_TRUE);
    if (view.clearColor) {
        const Color& bg = view.background;
        glClearColor(bg.r, bg.g, bg.b, bg.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    if (view.clearColor && view.clearSky && RenderSettings::sky) {
        // Turning the depth test off also stops depth writes, so the sky leaves the cleared depth
        // alone and everything later draws over it.
        glDisable(GL_DEPTH_TEST);
        sky_.Use();
        sky_.Set("uInvViewProj", glm::inverse(viewProj));
        sky_.Set("uTop", Rgb(RenderSettings::skyTop));
        sky_.Set("uHorizon", Rgb(RenderSettings::skyHorizon));
        sky_.Set("uGround", Rgb(RenderSettings::skyGround));
        sky_.Set("uSunDir", sunDir_);
        sky_.Set("uSunColor", sunColor_);
        sky_.Set("uDirect", direct ? 1 : 0);
        // The triangle has no vertex buffers, but core GL still requires a bound vertex array to
        // draw.
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        ++stats_.drawCalls;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // clockwise front faces survive the Z flip unchanged on screen
    DrawItems(opaque_, opaqueInstances_, direct, viewProj, view);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are tested against opaque depth but do not write their own, so one
    // cannot hide another that is drawn after it. Particles and lines below run under the same
    // blend and depth state.
    glDepthMask(GL_FALSE);
    DrawItems(transparent_, transparentInstances_, direct, viewProj, view);

    particles_.clear();
    lines_.clear();
    for (ParticleSystem* p : particleSystems_.Of(world))
        if (p->enabled() && p->particleCount() > 0 &&
            (view.cullingMask & (1u << (p->gameObject()->layer() & 31))))
            particles_.push_back(p);
    for (LineRenderer* l : lineRenderers_.Of(world))
        if (l->enabled() && l->positionCount() > 1) lines_.push_back(l);
    glDisable(GL_CULL_FACE);
    stats_.lines += static_cast<int>(lines_.size());
    stats_.drawCalls += effects_.Draw(particles_, lines_, viewProj, view, direct, &stats_.particles);
    // Depth writes must be back on before the next view: the shadow pass clears its map without
    // setting the mask, and glClear skips depth while the mask is off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    // Runs after blending and effects, so they are part of the HDR picture it reads.
    if (post) {
        post_.Apply(hdr_, out->fbo(), x, y, w, h);
        stats_.drawCalls += post_.drawCalls();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (view.target) view.target->SetContents(out->Read());
}

// Projects with the last rendered view and returns presented pixels, y counted from the bottom as
// in GL, with clip w in z. Points at or behind the camera return z = -1, which also avoids
// dividing by a w near zero. For example, ndc x = 0 in a 960 wide view at x 0 with scale 2 gives
// 480 * 2 = 960.
Vector3 GlRenderer::WorldToScreen(Vector3 world) const {
    Vector4 c = lastViewProj_ * Vector4(world, 1.0f);
    if (c.w <= 1e-5f) return {0, 0, -1};
    Vector3 ndc = Vector3(c) / c.w;
    return {(lastX_ + (ndc.x * 0.5f + 0.5f) * lastW_) * lastScaleX_,
            (lastY_ + (ndc.y * 0.5f + 0.5f) * lastH_) * lastScaleY_, c.w};
}

}  // namespace engine
