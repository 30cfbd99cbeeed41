#pragma once
// Static height-field ground. Like a mesh collider it never joins a body's compound: it
// stands on its own as scenery, its grid centred on its object's position.
#include "engine/math/height_field.h"
#include "engine/physics/collider.h"

namespace engine {

class TerrainCollider : public Collider {
public:
    TerrainCollider() = default;
    explicit TerrainCollider(HeightField field) { SetHeightField(std::move(field)); }

    void SetHeightField(HeightField field);
    const HeightField& heightField() const { return field_; }

    float Volume() const override { return 0; }
    std::string TypeName() const override { return "TerrainCollider"; }

private:
    HeightField field_;
};

}  // namespace engine
