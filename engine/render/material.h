#pragma once
// Surface look of a submesh. Shared materials load by path "Materials/<name>" from
// assets/Materials/<name>.json; a renderer that tints its own copy clones one first.
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/math.h"

namespace engine {

class Texture2D;

class Material {
public:
    Material() = default;
    explicit Material(std::string name, Color color = Color::White()) : name(std::move(name)), color(color) {}

    std::string name;
    Color color = Color::White();
    Color emission = Color::Black();  // added light; rgb only
    bool transparent = false;         // blended after opaque geometry, no depth writes
    float smoothness = 0.3f;          // specular sharpness in [0, 1]
    std::shared_ptr<Texture2D> mainTexture;

    bool isEmissive() const { return emission.r > 0 || emission.g > 0 || emission.b > 0; }
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    // Cached shared material by path ("Materials/TranspGreen"); null and a log line when
    // the file is missing or unreadable.
    static std::shared_ptr<Material> Load(std::string_view path);
    // Parses one material file's JSON text; null when it is not a material.
    static std::shared_ptr<Material> FromJson(std::string_view name, std::string_view json);
    // A plain opaque material of a colour, shared per colour.
    static std::shared_ptr<Material> Default();
    static void ClearCache();
};

}  // namespace engine
