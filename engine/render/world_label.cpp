/*
 * Places a label at its object's position plus an offset that the object's rotation and scale do
 * not affect.
 */
#include "engine/render/world_label.h"

#include "engine/core/transform.h"

namespace engine {

Vector3 WorldLabel::worldPosition() const {
    return transform()->position() + offset;
}

void WorldLabel::Inspect(Inspector& out) const {
    out.Field("text", std::string_view(text));
}

}  // namespace engine
