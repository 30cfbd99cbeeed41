/*
 * Keeps one height per grid sample and answers in two coordinate systems: integer sample indices,
 * and local positions centred on the origin. HeightAt turns a position into grid units and blends
 * three samples read through At. NormalAt in turn works from differences of HeightAt.
 */
#include "engine/math/height_field.h"

#include <algorithm>
#include <cmath>

namespace engine {

// heights_ is declared after the clamped counts it is sized from, so it holds at least four
// samples.
HeightField::HeightField(int columns, int rows, float cellSize)
    : columns_(std::clamp(columns, kMinSamples, kMaxSamples)),
      rows_(std::clamp(rows, kMinSamples, kMaxSamples)),
      cellSize_(std::isfinite(cellSize) && cellSize > 1e-3f ? cellSize : 1.0f),
      heights_(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 0.0f) {}

Vector2 HeightField::size() const {
    return {static_cast<float>(columns_ - 1) * cellSize_, static_cast<float>(rows_ - 1) * cellSize_};
}

float HeightField::At(int x, int z) const {
    x = std::clamp(x, 0, columns_ - 1);
    z = std::clamp(z, 0, rows_ - 1);
    return heights_[static_cast<size_t>(z) * static_cast<size_t>(columns_) + static_cast<size_t>(x)];
}

void HeightField::Set(int x, int z, float height) {
    if (x < 0 || z < 0 || x >= columns_ || z >= rows_ || !std::isfinite(height)) return;
    heights_[static_cast<size_t>(z) * static_cast<size_t>(columns_) + static_cast<size_t>(x)] = height;
}

Vector3 HeightField::SamplePosition(int x, int z) const {
    const Vector2 half = size() * 0.5f;
    return {static_cast<float>(x) * cellSize_ - half.x, At(x, z), static_cast<float>(z) * cellSize_ - half.y};
}

float HeightField::HeightAt(float x, float z) const {
    const Vector2 half = size() * 0.5f;
    float gx = (x + half.x) / cellSize_;
    float gz = (z + half.y) / cellSize_;
    // Must come before the int casts below, which are undefined for NaN or infinity.
    if (!std::isfinite(gx) || !std::isfinite(gz)) return At(0, 0);
    gx = std::clamp(gx, 0.0f, static_cast<float>(columns_ - 1));
    gz = std::clamp(gz, 0.0f, static_cast<float>(rows_ - 1));
    // At the far edge of 5 columns gx is 4; cx is held at 3 and u becomes 1.
    int cx = std::min(static_cast<int>(gx), columns_ - 2);
    int cz = std::min(static_cast<int>(gz), rows_ - 2);
    float u = gx - static_cast<float>(cx);
    float v = gz - static_cast<float>(cz);
    const float h00 = At(cx, cz), h10 = At(cx + 1, cz), h01 = At(cx, cz + 1), h11 = At(cx + 1, cz + 1);
    // With h00 = 0, h10 = 2, h01 = 4 and u = 0.25, v = 0.5, this gives 0.5 + 2 = 2.5.
    if (u + v <= 1) return h00 + u * (h10 - h00) + v * (h01 - h00);
    return h11 + (1 - u) * (h01 - h11) + (1 - v) * (h10 - h11);
}

Vector3 HeightField::NormalAt(float x, float z) const {
    const float d = cellSize_ * 0.5f;
    const float dx = HeightAt(x + d, z) - HeightAt(x - d, z);
    const float dz = HeightAt(x, z + d) - HeightAt(x, z - d);
    // The y part equals cellSize_, which exceeds 1e-3, so flat ground does not fall under
    // Normalized's zero threshold.
    return math::Normalized(Vector3(-dx, 2 * d, -dz));
}

float HeightField::MinHeight() const {
    return *std::min_element(heights_.begin(), heights_.end());
}

float HeightField::MaxHeight() const {
    return *std::max_element(heights_.begin(), heights_.end());
}

}  // namespace engine
