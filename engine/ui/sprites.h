#pragma once
// Sprites by name: their pixel size (for SetNativeSize and layout) and, for pictures made
// at run time (a downloaded banner), their RGBA pixels. The front end draws them by name.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace engine::ui {

struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width*height*4 bytes, top row first; empty for file sprites
    uint64_t version = 0;       // bumped on every re-registration so drawing can reload
};

class Sprites {
public:
    // Rejects an empty name, non-positive sizes and pixel data of the wrong length.
    static bool Register(std::string name, int width, int height, std::vector<uint8_t> rgba = {});
    static const Sprite* Get(std::string_view name);
    static std::optional<Vector2> Size(std::string_view name);
    static void Remove(std::string_view name);
    static void Clear();
};

}  // namespace engine::ui
