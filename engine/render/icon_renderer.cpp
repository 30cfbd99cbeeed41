#include "engine/render/icon_renderer.h"

namespace engine {

namespace {
IconRenderer* current = nullptr;  // main thread only
}  // namespace

IconRenderer* IconRenderer::Current() {
    return current;
}

void IconRenderer::SetCurrent(IconRenderer* renderer) {
    current = renderer;
}

}  // namespace engine
