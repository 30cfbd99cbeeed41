#pragma once
// Procedural meshes centred on the origin, one submesh each. Sizes are full sizes.
#include <memory>

#include "engine/math/math.h"
#include "engine/render/mesh.h"

namespace engine::primitives {

std::shared_ptr<Mesh> Box(Vector3 size = Vector3(1));
// A box whose edges are cut off by bevel (clamped to a third of the smallest side).
std::shared_ptr<Mesh> BevelledBox(Vector3 size, float bevel);
// Axis along Y.
std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
// Lies in XZ, facing up.
std::shared_ptr<Mesh> Plane(Vector2 size = Vector2(10));

}  // namespace engine::primitives
