/*
 * Turns vertex and fragment sources into a linked GL program and finds its uniforms by name. Build
 * compiles both stages and links them, and swaps out the program held before only once that has
 * worked, so a failed build leaves the earlier one in use. Loc remembers each location until the
 * next successful Build.
 */
#include "engine/render/gl/gl_shader.h"

#include "engine/core/log.h"
#include "engine/render/gl/gl_flavour.h"

namespace engine {

namespace {

GLuint Compile(const char* name, GLenum type, const std::string& src) {
    GLuint s = glCreateShader(type);
    std::string full = ShaderPreamble(ContextFlavour()) + src;
    const char* p = full.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[2048];
        glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
        Log::Error(std::string("Shaders: ") + name +
                   (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") + ": " + buf);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlShader::~GlShader() {
    if (program_) glDeleteProgram(program_);
}

bool GlShader::Build(const char* name, const std::string& vertex, const std::string& fragment) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertex);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragment);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Attribute slots take effect only at the next link, so they are set before it; they match the
    // layout locations in the scene and effect vertex shaders.
    glBindAttribLocation(p, 0, "aPos");
    glBindAttribLocation(p, 1, "aNormal");
    glBindAttribLocation(p, 2, "aUV");
    glBindAttribLocation(p, 3, "aColor");
    glLinkProgram(p);
    // Attached shaders live on until the program goes, so this only marks them for deletion.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buf[2048];
        glGetProgramInfoLog(p, sizeof buf, nullptr, buf);
        Log::Error(std::string("Shaders: ") + name + " (link): " + buf);
        glDeleteProgram(p);
        return false;
    }
    if (program_) glDeleteProgram(program_);
    program_ = p;
    // Locations belong to one linked program and could be wrong for the new one.
    locations_.clear();
    return true;
}

GLint GlShader::Loc(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    GLint l = glGetUniformLocation(program_, uniform);
    // A name the program does not have gives -1, which is cached too; glUniform calls ignore it.
    locations_.emplace(uniform, l);
    return l;
}

}  // namespace engine
