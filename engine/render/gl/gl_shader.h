/*
 * Owns one GL program and writes its uniforms by name. The Set overloads act on the program that
 * is current in GL, so call Use after a successful Build and before setting anything.
 */
#pragma once
// A linked GLSL program with cached uniform locations.
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

#include "engine/math/math.h"

namespace engine {

class GlShader {
public:
    GlShader() = default;
    ~GlShader();
    // A copy would delete the same program a second time.
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    // False and a log line when a stage does not compile or link.
    bool Build(const char* name, const std::string& vertex, const std::string& fragment);
    void Use() const { glUseProgram(program_); }
    GLuint id() const { return program_; }

    GLint Loc(const char* uniform);
    // Samplers go through this overload as well, with the number of their texture unit.
    void Set(const char* u, int v) { glUniform1i(Loc(u), v); }
    void Set(const char* u, float v) { glUniform1f(Loc(u), v); }
    void Set(const char* u, Vector2 v) { glUniform2f(Loc(u), v.x, v.y); }
    void Set(const char* u, Vector3 v) { glUniform3f(Loc(u), v.x, v.y, v.z); }
    void Set(const char* u, Vector4 v) { glUniform4f(Loc(u), v.x, v.y, v.z, v.w); }
    // glm keeps matrices column by column, as GL expects, so no transpose is asked for.
    void Set(const char* u, const Matrix4& m) { glUniformMatrix4fv(Loc(u), 1, GL_FALSE, &m[0][0]); }
    void Set(const char* u, const glm::mat3& m) { glUniformMatrix3fv(Loc(u), 1, GL_FALSE, &m[0][0]); }

private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine
