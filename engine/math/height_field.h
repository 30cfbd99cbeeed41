#pragma once
// A grid of heights over the XZ plane, centred on the origin: the shape shared by a terrain's
// collider and its mesh. Each cell is split into two triangles along the diagonal from its
// (x, z + 1) corner to its (x + 1, z) corner, and heights between samples follow those
// triangles, so what is drawn, what is sampled and what is collided with agree.
#include <vector>

#include "engine/math/math.h"

namespace engine {

class HeightField {
public:
    static constexpr int kMinSamples = 2;
    static constexpr int kMaxSamples = 4097;

    HeightField() = default;
    // columns samples along x, rows along z (each clamped to kMinSamples ... kMaxSamples), all 0.
    HeightField(int columns, int rows, float cellSize);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    float cellSize() const { return cellSize_; }
    Vector2 size() const;  // full extent in x and z

    float At(int x, int z) const;          // clamped to the grid
    void Set(int x, int z, float height);  // ignored outside the grid or when not finite
    const std::vector<float>& heights() const { return heights_; }  // row by row, x fastest

    // Local position of the sample (x, z).
    Vector3 SamplePosition(int x, int z) const;
    // Height at a local point; points outside take the nearest edge.
    float HeightAt(float x, float z) const;
    // Upward unit normal of the surface at a local point.
    Vector3 NormalAt(float x, float z) const;
    float MinHeight() const;
    float MaxHeight() const;

private:
    int columns_ = kMinSamples;
    int rows_ = kMinSamples;
    float cellSize_ = 1;
    std::vector<float> heights_ = std::vector<float>(4, 0.0f);
};

}  // namespace engine
