#pragma once
// Icons through OpenGL: the scene program, an orthographic three-quarter view fitted to
// the parts, one light, a transparent background and 2x2 supersampling. Needs the front
// end's GL context current: create it after the front end's Init, free it before Shutdown.
// Material textures are not drawn (icons show the material colours).
#include <memory>

#include "engine/render/gl/gl_mesh_cache.h"
#include "engine/render/gl/gl_shader.h"
#include "engine/render/gl/gl_target.h"
#include "engine/render/icon_renderer.h"

namespace engine {

class GlIconRenderer : public IconRenderer {
public:
    // Null and a log line when the program does not build.
    static std::unique_ptr<GlIconRenderer> Create();

    std::optional<Image> Render(const std::vector<IconPart>& parts, int size) override;

    // The icon camera's rotation in the parts' frame: looking down 30 degrees, turned 45.
    static Quaternion ViewRotation();

private:
    GlIconRenderer() = default;

    GlShader shader_;
    GlMeshCache meshes_;
    GlTarget target_;
};

}  // namespace engine
