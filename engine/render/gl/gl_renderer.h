#pragma once
// Draws a world through one view: shadow map of the sun, sky, opaque then see-through
// meshes, particles and lines, then post-processing. Needs a current OpenGL 3.3 or
// OpenGL ES 3.0 context. Few draw calls: static renderers are merged (StaticBatches), plain
// materials are baked into the vertices, and every copy of a mesh range with one material
// is drawn in one instanced call.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/gathered_components.h"
#include "engine/render/gl/gl_effects.h"
#include "engine/render/gl/gl_flavour.h"
#include "engine/render/gl/gl_instances.h"
#include "engine/render/gl/gl_mesh_cache.h"
#include "engine/render/gl/gl_post.h"
#include "engine/render/gl/gl_shader.h"
#include "engine/render/gl/gl_target.h"
#include "engine/render/gl/render_view.h"
#include "engine/render/material.h"
#include "engine/render/material_bake.h"
#include "engine/render/render_stats.h"
#include "engine/render/static_batch.h"

namespace engine {

class World;
class Mesh;
class MeshRenderer;
class ParticleSystem;
class LineRenderer;
class Light;
class Texture2D;

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    bool Init();  // false and log lines when a program does not build

    void BeginFrame();  // clears the statistics
    // Into view.target when set (read back into it), else into `screen` at the view's
    // viewport rectangle.
    void Render(World& world, const RenderView& view, GlTarget& screen);
    void EndFrame();  // publishes RenderStats::lastFrame
    // The screen's size when `screen` targets are drawn smaller and scaled up to it, so
    // WorldToScreen answers in screen pixels.
    void SetPresentSize(int width, int height);
    void CountUiDrawCalls(int calls) { stats_.uiDrawCalls += calls; }

    const RenderStats& stats() const { return stats_; }
    const GlCaps& caps() const { return caps_; }
    // World to pixel position (origin bottom-left) in the last view; z < 0 behind the camera.
    Vector3 WorldToScreen(Vector3 world) const;
    GLuint TextureFor(const Texture2D& texture);

private:
    struct Item;
    struct Draw;
    using MaterialSource = std::function<std::shared_ptr<Material>(int submesh)>;
    void CollectItems(World& world, const RenderView& view);
    // What a baked range showing source's picture is drawn with: the picture alone.
    const Material* PictureMaterial(const Material& source);
    void AddMesh(const std::shared_ptr<const Mesh>& mesh, const MaterialSource& materials,
                 const Matrix4& model, bool castShadows, const RenderView& view);
    // Runs of one mesh range (and material, when byMaterial) become one instanced draw each.
    static void Batch(const std::vector<const Item*>& items, bool byMaterial, std::vector<Draw>& draws,
                      std::vector<GlInstance>& instances);
    void ShadowPass(const Vector3& sunDir);
    void DrawItems(const std::vector<Item>& items, GlInstanceBuffer& buffer, bool direct,
                   const Matrix4& viewProj, const RenderView& view);

    GlShader scene_, depth_, sky_, copy_;
    GlMeshCache meshes_;
    GlEffects effects_;
    GlPost post_;
    GlTarget hdr_;
    GLuint shadowFbo_ = 0, shadowTex_ = 0, emptyVao_ = 0, whiteTex_ = 0;
    int shadowSize_ = 2048;
    Matrix4 lightVP_{1};
    bool shadowsOn_ = false;
    Matrix4 lastViewProj_{1};
    int lastX_ = 0, lastY_ = 0, lastW_ = 1, lastH_ = 1;
    int presentW_ = 0, presentH_ = 0;  // 0: screen targets are the screen's size
    float lastScaleX_ = 1, lastScaleY_ = 1;
    RenderStats stats_;
    GlCaps caps_;
    std::vector<Item> opaque_, transparent_;
    std::vector<Vector3> shadowPivots_;  // where the shadow casters stand
    std::vector<const MeshRenderer*> statics_;
    GatheredComponents<MeshRenderer> meshRenderers_;
    GatheredComponents<ParticleSystem> particleSystems_;
    GatheredComponents<LineRenderer> lineRenderers_;
    GatheredComponents<Light> lights_;
    std::vector<ParticleSystem*> particles_;
    std::vector<LineRenderer*> lines_;
    StaticBatches staticBatches_;
    std::vector<MaterialLook> looks_;
    std::vector<Draw> draws_;
    std::vector<GlInstance> instances_;
    GlInstanceBuffer shadowInstances_, opaqueInstances_, transparentInstances_;
    Material plainMaterial_;
    std::map<const Texture2D*, Material> pictureMaterials_;
    std::map<const void*, std::unique_ptr<GlTarget>> targets_;
    struct Tex {
        GLuint id = 0;
        uint64_t version = 0;
    };
    std::map<const Texture2D*, Tex> textures_;
    long long frame_ = 0;
    // Sun of the current view.
    Vector3 sunDir_{0, -1, 0};
    Vector3 sunColor_{1, 1, 1};
    float shadowStrength_ = 0.8f;
};

}  // namespace engine
