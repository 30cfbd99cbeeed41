#pragma once
// Building blocks of the scenes' surroundings: solid boxes and ramps on the scenery layer
// (layer 0, which rays and wheel probes see), textured materials, the sun and sky of a scene,
// and the prepared computer vehicles of a battle scene.
#include <memory>
#include <string>

#include "engine/math/math.h"

namespace engine {
class GameObject;
class Material;
class Texture2D;
class Transform;
}  // namespace engine

namespace game {

class VehicleController;

namespace scenery {

// A material of a colour over a picture repeating every `tile` units of the surface's uv.
std::shared_ptr<engine::Material> Textured(const std::string& name, engine::Color tint,
                                           std::shared_ptr<engine::Texture2D> texture,
                                           float smoothness = 0.1f);
std::shared_ptr<engine::Material> Plain(const std::string& name, engine::Color color,
                                        float smoothness = 0.2f);

// A box collider with its mesh, placed in its parent's space; uvs repeat every `tile` units on
// every face.
engine::GameObject* Box(const std::string& name, engine::Transform* parent, engine::Vector3 center,
                        engine::Vector3 size, std::shared_ptr<engine::Material> material,
                        engine::Quaternion rotation = engine::Quaternion(1, 0, 0, 0), float tile = 4.0f);
// A ramp climbing `rise` over its length toward +z of its heading (yaw in degrees), its low
// edge at `foot` (on the ground), width across.
engine::GameObject* Ramp(const std::string& name, engine::Transform* parent, engine::Vector3 foot, float yaw,
                         float width, float length, float rise, std::shared_ptr<engine::Material> material);
// A mesh-only decoration (no collider), placed in its parent's space.
engine::GameObject* Decoration(const std::string& name, engine::Transform* parent, engine::Vector3 center,
                               engine::Vector3 size, std::shared_ptr<engine::Material> material);

struct Sky {
    engine::Color top, horizon, ground, ambient;
    engine::Vector3 sunEuler;  // degrees
    engine::Color sunColor;
    float sunIntensity = 1.0f;
    bool fog = false;
    engine::Color fogColor{0.7f, 0.78f, 0.86f, 1};
    float fogDensity = 0.004f;
};
// Sets the scene's sky, ambient light and fog and places its sun and a soft fill light.
void Light(const Sky& sky);

// A computer-driven vehicle root, inactive until a spawner (or the scene) wakes it.
VehicleController* PrepareComputerVehicle(const std::string& name, engine::Vector3 position, float yaw,
                                          float minDistanceAttack);

}  // namespace scenery
}  // namespace game
