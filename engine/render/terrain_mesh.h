#pragma once
// The drawn surface of a height field: one vertex per sample with smooth normals, texture
// coordinates repeating every uvTile units, and a colour per vertex from a tint function of
// the sample's local position and normal (white without one).
#include <functional>
#include <memory>

#include "engine/math/height_field.h"
#include "engine/render/mesh.h"

namespace engine {

using TerrainTint = std::function<Color(Vector3 position, Vector3 normal)>;

std::shared_ptr<Mesh> BuildTerrainMesh(const HeightField& field, float uvTile, const TerrainTint& tint = {});

}  // namespace engine
