/*
 * Keeps graphics quality, music and volume in the player preferences and applies them to the
 * engine. Start restores everything when the component starts; afterwards the panel's handlers
 * store a new value and apply it at once. Quality always goes through SetQuality, which reads the
 * stored level back and needs the screen size that Start fills in first.
 */
#include "game/menu/options_game.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/inspector.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/core/pref_keys.h"

namespace game {

using engine::PlayerPrefs;
using engine::RenderSettings;

void OptionsGame::Start() {
    // The engine keeps the frame rate (vsync or the fixed headless step); kTargetFrameRate
    // is what the quality levels are made for.
    if (PlayerPrefs::GetInt(keys::screenHor) != 0) {
        // A stored width other than 0 wins over the current screen, so a later start under a
        // reduced resolution does not shrink the base size again.
        screenX = PlayerPrefs::GetInt(keys::screenHor);
        screenY = PlayerPrefs::GetInt(keys::screenVer);
    } else {
        screenX = engine::Screen::width;
        screenY = engine::Screen::height;
        PlayerPrefs::SetInt(keys::screenHor, screenX);
        PlayerPrefs::SetInt(keys::screenVer, screenY);
    }
    if (!buttonGraphics.empty()) {
        // The normal colour must be read before QualityGraphics below, which may paint this very
        // button green.
        if (engine::ui::Image* first = buttonGraphics.front().get()) colorNormalButton = first->color;
        QualityGraphics(PlayerPrefs::GetInt(keys::QualityGraphics));
        // Set without notifying, so restoring the saved position does not run the slider's change
        // listeners.
        if (engine::ui::Slider* slider = SliderVolume.get())
            slider->SetValueWithoutNotify(PlayerPrefs::GetFloat(keys::volumeAudio));
        if (engine::ui::Toggle* toggle = ToggleSound.get())
            toggle->SetIsOnWithoutNotify(PlayerPrefs::GetInt(keys::music) == 0);
    } else {
        // Without quality buttons there is nothing to paint, but the stored level still has to be
        // applied.
        SetQuality();
    }
    if (engine::AudioSource* music = musicFon.get()) {
        // The music flag is inverted: 1 means off, 0 means on. Music that is already playing is
        // left to run on instead of being started again.
        if (PlayerPrefs::GetInt(keys::music) == 1)
            music->Stop();
        else if (!music->isPlaying())
            music->Play();
    }
    // The stored value is the amount taken off full volume: 0.25 stored gives a volume of 0.75,
    // and 0 gives full volume.
    engine::AudioListener::SetVolume(1 - PlayerPrefs::GetFloat(keys::volumeAudio));
}

void OptionsGame::QualityGraphics(int level) {
    PlayerPrefs::SetInt(keys::QualityGraphics, level);
    for (size_t i = 0; i < buttonGraphics.size(); ++i) {
        engine::ui::Image* image = buttonGraphics[i].get();
        if (!image) continue;
        // The chosen button turns green but keeps the normal alpha; the others return to the
        // normal colour, which clears the earlier choice.
        image->color =
            static_cast<int>(i) == level ? engine::Color{0, 1, 0, colorNormalButton.a} : colorNormalButton;
    }
    SetQuality();
}

void OptionsGame::SetQuality() {
    const int level = PlayerPrefs::GetInt(keys::QualityGraphics);
    // A level outside 0 to 2 leaves the current render settings untouched.
    if (level < kLow || level > kHigh) return;
    const bool shadows = level != kLow;
    RenderSettings::postProcessing = level == kHigh;
    RenderSettings::shadows = shadows;
    if (engine::Light* light = dirLight.get())
        light->shadows = shadows ? engine::LightShadows::Soft : engine::LightShadows::None;
    if (level == kLow) {
        // The division is done in float and the fraction dropped: a width of 1280 becomes 853, a
        // height of 720 becomes 480.
        RenderSettings::resolutionWidth =
            static_cast<int>(static_cast<float>(screenX) / kLowResolutionDivisor);
        RenderSettings::resolutionHeight =
            static_cast<int>(static_cast<float>(screenY) / kLowResolutionDivisor);
    } else {
        RenderSettings::resolutionWidth = screenX;
        RenderSettings::resolutionHeight = screenY;
    }
}

void OptionsGame::ButtonOnOffAudio(bool on) {
    PlayerPrefs::SetInt(keys::music, on ? 0 : 1);
    if (engine::AudioSource* music = musicFon.get()) {
        if (on)
            music->Play();
        else
            music->Stop();
    }
}

void OptionsGame::SliderAudio(float value) {
    PlayerPrefs::SetFloat(keys::volumeAudio, value);
    engine::AudioListener::SetVolume(1 - value);
}

void OptionsGame::Inspect(engine::Inspector& out) const {
    out.Field("QualityGraphics", PlayerPrefs::GetInt(keys::QualityGraphics));
    out.Field("screenX", screenX);
    out.Field("screenY", screenY);
}

}  // namespace game
