#pragma once
// Pictures for the scenes' surfaces, drawn from a fixed seed so every run looks the same.
// Each tiles seamlessly (its noise wraps at the edges). Each is made once a process and shared,
// and painted once an install: later starts read it from the data folder's cache.
#include <memory>
#include <string_view>

namespace engine {
class Texture2D;
}

namespace game::scenery_textures {

std::shared_ptr<engine::Texture2D> Grass();       // meadow: blades and clover in greens
std::shared_ptr<engine::Texture2D> Dirt();        // packed earth with pebbles
std::shared_ptr<engine::Texture2D> Concrete();    // grey slabs with joints and stains
std::shared_ptr<engine::Texture2D> Asphalt();     // dark grit
std::shared_ptr<engine::Texture2D> Bricks();      // a brick wall
std::shared_ptr<engine::Texture2D> Planks();      // wooden boards
std::shared_ptr<engine::Texture2D> Hazard();      // yellow and black stripes
std::shared_ptr<engine::Texture2D> FloorTiles();  // the workshop's painted floor
std::shared_ptr<engine::Texture2D> Detail();      // light grey grain that vertex colours tint
std::shared_ptr<engine::Texture2D> Sand();        // raked arena sand

// By the name of its function above ("FloorTiles"), passing the process's share by: from the
// cache (painted and stored when missing), or painted afresh. Null for another name.
std::shared_ptr<engine::Texture2D> FromCache(std::string_view name);
std::shared_ptr<engine::Texture2D> Painted(std::string_view name);

}  // namespace game::scenery_textures
