/*
 * Turns model matrices into per-instance vertex data and feeds it to the draws. The caller fills a
 * vector of instances and calls Upload once for the pass, then Bind before each draw with that
 * draw's vertex array bound, since attribute pointers are recorded there. A draw without an
 * instance buffer takes its placement from constant attribute values instead.
 */
#include "engine/render/gl/gl_instances.h"

#include <cstddef>
#include <cstring>

namespace engine {

GlInstance GlInstance::Of(const Matrix4& model) {
    GlInstance out;
    std::memcpy(out.model, &model[0][0], sizeof(out.model));
    // The inverse transpose keeps normals perpendicular to surfaces under uneven scale: scaling x
    // by 2 scales a normal's x by 0.5.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    std::memcpy(out.normal, &normal[0][0], sizeof(out.normal));
    return out;
}

GlInstanceBuffer::~GlInstanceBuffer() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
}

void GlInstanceBuffer::Upload(const std::vector<GlInstance>& instances) {
    if (!buffer_) glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // A fresh store each time, so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(GlInstance)),
                 instances.empty() ? nullptr : instances.data(), GL_STREAM_DRAW);
}

void GlInstanceBuffer::Bind(size_t first) const {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const GLsizei stride = sizeof(GlInstance);
    // An instance is 16 + 9 floats, 100 bytes, so first = 3 starts at byte 300 and model column 1
    // at byte 316.
    const size_t base = first * sizeof(GlInstance);
    for (GLuint c = 0; c < 4; ++c) {
        const GLuint at = kModelAttribute + c;
        glEnableVertexAttribArray(at);
        glVertexAttribPointer(
            at, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<void*>(base + offsetof(GlInstance, model) + c * 4 * sizeof(float)));
        glVertexAttribDivisor(at, 1);
    }
    for (GLuint c = 0; c < 3; ++c) {
        const GLuint at = kNormalMatAttribute + c;
        glEnableVertexAttribArray(at);
        glVertexAttribPointer(
            at, 3, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<void*>(base + offsetof(GlInstance, normal) + c * 3 * sizeof(float)));
        glVertexAttribDivisor(at, 1);
    }
}

void SetSingleInstance(const Matrix4& model) {
    const GlInstance one = GlInstance::Of(model);
    // Constant attribute values belong to the context and apply only where the attribute's array
    // is disabled.
    for (GLuint c = 0; c < 4; ++c) glVertexAttrib4fv(kModelAttribute + c, one.model + c * 4);
    for (GLuint c = 0; c < 3; ++c) glVertexAttrib3fv(kNormalMatAttribute + c, one.normal + c * 3);
}

}  // namespace engine
