#pragma once
// Pictures of the garage slots' vehicles. After every garage save the vehicle is drawn by
// the thumbnail renderer (the front end's; headless there is none and nothing is drawn) and
// written as a PNG file "camScreen" + slot inside the data folder; the slot buttons show the
// files, or the empty-garage picture for a slot without one.
#include <array>
#include <filesystem>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/png.h"

namespace engine {
class Transform;
namespace ui {
class Image;
}
}  // namespace engine

namespace game {

class ScreenshotHelper : public engine::Component {
public:
    static constexpr int kSlots = 3;
    static constexpr int kWidth = 250;  // pixels of a slot picture
    static constexpr int kHeight = 215;
    static constexpr float kLoadDelaySeconds = 1.0f;

    static ScreenshotHelper* Current() { return current_; }

    std::array<engine::Weak<engine::ui::Image>, kSlots> iconGarage;
    std::string emptyGarage;              // sprite for a slot without a picture
    engine::Weak<engine::Transform> CoM;  // the garage vehicle the camera looks at
    bool takeScreenOnNextFrame = false;

    ~ScreenshotHelper() override;

    static void TakeScreenshotStatic(int width, int height);
    static void LoadTextureStatic();
    void TakeScreenshot(int width, int height);
    void LoadTexture();

    // <data folder>/camScreen<slot>
    static std::filesystem::path PicturePath(int slot);
    // The sprite a slot's picture is registered as.
    static std::string SpriteName(int slot);
    // A slot picture as the renderer gives it: the square picture cut to width x height
    // around its middle. Nothing for a picture of another shape.
    static std::optional<engine::Image> CutToSlot(const engine::Image& square, int width, int height);

    std::string TypeName() const override { return "ScreenshotHelder"; }  // the game's own spelling

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    static inline ScreenshotHelper* current_ = nullptr;
    engine::Routine LoadLater();
    void ShowPictures();
    void Take();
    int width_ = kWidth, height_ = kHeight;
};

}  // namespace game
