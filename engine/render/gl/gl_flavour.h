#pragma once
// Which OpenGL the current context speaks: desktop 3.3 core or OpenGL ES 3.0 (phones). The
// renderer is written once; this says what to prepend to shaders and which formats work.
#include <epoxy/gl.h>

#include <string>

namespace engine {

enum class GlFlavour { Desktop, Es };

struct GlCaps {
    GlFlavour flavour = GlFlavour::Desktop;
    // Rendering into half-float colour buffers (HDR post-processing). ES 3.0 needs an extension.
    bool floatColorBuffers = true;

    // Reads the current context. Call with a context current.
    static GlCaps Detect();
    // What the last GlCaps::Detect found; the renderer's pieces ask it while building.
    static const GlCaps& Current();
};

// The flavour of the context current now.
GlFlavour ContextFlavour();

// "#version" line and, on ES, the precision qualifiers every stage needs.
std::string ShaderPreamble(GlFlavour flavour);

}  // namespace engine
