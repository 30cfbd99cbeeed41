#pragma once
// Per-instance placement for instanced draws: the model matrix and its normal matrix, read by
// the scene and depth programs as vertex attributes that advance once per instance.
#include <epoxy/gl.h>

#include <vector>

#include "engine/math/math.h"

namespace engine {

inline constexpr GLuint kGlowAttribute = 4;       // baked emission and smoothness
inline constexpr GLuint kModelAttribute = 5;      // 5..8, one column each
inline constexpr GLuint kNormalMatAttribute = 9;  // 9..11

struct GlInstance {
    float model[16];
    float normal[9];
    static GlInstance Of(const Matrix4& model);
};

// Streams the instances of one pass into a buffer of its own.
class GlInstanceBuffer {
public:
    GlInstanceBuffer() = default;
    ~GlInstanceBuffer();
    GlInstanceBuffer(const GlInstanceBuffer&) = delete;
    GlInstanceBuffer& operator=(const GlInstanceBuffer&) = delete;

    void Upload(const std::vector<GlInstance>& instances);
    // Points the bound vertex array's instance attributes at instance `first` on.
    void Bind(size_t first) const;

private:
    GLuint buffer_ = 0;
};

// One placement for a draw without instance arrays (the arrays stay off in its vertex array).
void SetSingleInstance(const Matrix4& model);

}  // namespace engine
