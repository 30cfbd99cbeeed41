/*
 * Builds the two camera matrices for GL, to be combined as projection * view.
 */
#include "engine/render/gl/render_view.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Matrix4 RenderView::ViewMatrix() const {
    Matrix4 worldToCamera = glm::inverse(math::TRS(position, rotation, Vector3(1)));
    Matrix4 flipZ = glm::scale(Matrix4(1), Vector3(1, 1, -1));
    return flipZ * worldToCamera;
}

Matrix4 RenderView::ProjectionMatrix(float aspect) const {
    // An aspect of zero or less becomes 1, because the projection divides by it.
    return glm::perspective(glm::radians(fieldOfView), aspect > 0 ? aspect : 1.0f, nearClip, farClip);
}

}  // namespace engine
