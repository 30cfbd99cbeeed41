#pragma once
// Small pictures of a few meshes, made once at start-up (palette icons and the like). The
// GL front end supplies the implementation; a headless run has none.
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/png.h"

namespace engine {

class Mesh;
class Material;

struct IconPart {
    std::shared_ptr<const Mesh> mesh;
    Matrix4 model{1};                                  // the part's placement in the icon's frame
    std::vector<std::shared_ptr<Material>> materials;  // per submesh; the last repeats
};

class IconRenderer {
public:
    static constexpr int kMaxSize = 1024;

    virtual ~IconRenderer() = default;
    // A size x size RGBA picture, rows top first, straight alpha, transparent where no part
    // is: the parts seen from above-front at three quarters, framed to fill the picture, lit
    // by one light. Nothing when there is nothing to draw, the size is outside 1..kMaxSize
    // or the GPU refuses.
    virtual std::optional<Image> Render(const std::vector<IconPart>& parts, int size) = 0;

    // The renderer of the running front end, for pictures made during play; null headless
    // and once the front end has gone. The front end's owner sets and clears it.
    static IconRenderer* Current();
    static void SetCurrent(IconRenderer* renderer);
};

}  // namespace engine
