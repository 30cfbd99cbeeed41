/*
 * Finds out which GL flavour the current context speaks, stores the detected capabilities in one
 * process-wide record and picks the matching shader preamble. Until Detect has run, Current
 * returns the defaults: desktop with float colour buffers.
 */
#include "engine/render/gl/gl_flavour.h"

namespace engine {

namespace {
GlCaps& Stored() {
    static GlCaps caps;
    return caps;
}
}  // namespace

GlFlavour ContextFlavour() {
    return epoxy_is_desktop_gl() ? GlFlavour::Desktop : GlFlavour::Es;
}

GlCaps GlCaps::Detect() {
    GlCaps caps;
    caps.flavour = ContextFlavour();
    // Desktop keeps the default of true, since rendering to float colour buffers is core there; on
    // ES either extension is enough.
    if (caps.flavour == GlFlavour::Es)
        caps.floatColorBuffers = epoxy_has_gl_extension("GL_EXT_color_buffer_float") ||
                                 epoxy_has_gl_extension("GL_EXT_color_buffer_half_float");
    Stored() = caps;
    return caps;
}

const GlCaps& GlCaps::Current() {
    return Stored();
}

std::string ShaderPreamble(GlFlavour flavour) {
    if (flavour == GlFlavour::Desktop) return "#version 330 core\n";
    // highp everywhere: the shaders were tuned on desktop floats (fog distances, sun power 800).
    return "#version 300 es\n"
           "precision highp float;\n"
           "precision highp int;\n"
           "precision highp sampler2D;\n"
           "precision highp sampler2DShadow;\n";
}

}  // namespace engine
