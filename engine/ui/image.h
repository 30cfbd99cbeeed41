#pragma once
// A picture by sprite name, or a plain coloured rectangle when the sprite is empty.
// Filled images show only fillAmount of themselves (health bars, cool-downs).
#include <string>

#include "engine/ui/graphic.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// Origins: Horizontal 0 left / 1 right; Vertical 0 bottom / 1 top; Radial360 0 bottom,
// 1 right, 2 top, 3 left.

class Image : public Graphic {
public:
    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float value);  // clamped to [0, 1]; NaN reads as 0

    // Size of the object := the sprite's registered pixel size; false (unchanged) when the
    // sprite is unknown.
    bool SetNativeSize();

    void Inspect(Inspector& out) const override;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine::ui
