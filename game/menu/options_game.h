#pragma once
// Graphics quality, background music and master volume, applied when a scene starts and
// changed from the options panel. Quality goes through the engine's render settings:
// post-processing, shadows and the full-screen resolution (low renders at two thirds of the
// native size recorded at the first start).
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace engine {
class AudioSource;
class Light;
namespace ui {
class Image;
class Slider;
class Toggle;
}  // namespace ui
}  // namespace engine

namespace game {

class OptionsGame : public engine::Component {
public:
    static constexpr int kLow = 0, kMedium = 1, kHigh = 2;
    static constexpr float kLowResolutionDivisor = 1.5f;
    static constexpr int kTargetFrameRate = 60;  // frames per second

    engine::Weak<engine::Light> dirLight;
    // The quality buttons' images; index = level. Empty in battle scenes.
    std::vector<engine::Weak<engine::ui::Image>> buttonGraphics;
    engine::Weak<engine::ui::Toggle> ToggleSound;
    engine::Weak<engine::ui::Slider> SliderVolume;
    engine::Weak<engine::AudioSource> musicFon;
    int screenX = 0, screenY = 0;
    engine::Color colorNormalButton = engine::Color::White();

    // 0 low, 1 medium, 2 high; stored and shown on the buttons.
    void QualityGraphics(int level);
    void ButtonOnOffAudio(bool on);
    void SliderAudio(float value);
    void SetQuality();

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "OptionsGame"; }

protected:
    void Start() override;
};

}  // namespace game
