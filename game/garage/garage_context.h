#pragma once
// What every part of the build controller shares: the menu with its panels and sounds, the
// camera, the sound source, the garage vehicle and the component that runs their timed steps.
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/math/math.h"
#include "game/garage/garage_vehicle.h"

namespace engine {
class AudioSource;
class Camera;
class Component;
class GameObject;
namespace ui {
class Animator;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class MenuUI;

class GarageContext {
public:
    // Takes the camera, the sound source and the menu (on the host's object, else the scene's).
    void Bind(engine::Component& host);

    engine::Component& host() const { return *host_; }
    MenuUI* menu() const;
    GarageVehicle& vehicle() { return vehicle_; }
    const GarageVehicle& vehicle() const { return vehicle_; }

    void Play(const engine::AudioClipPtr& clip) const;
    static void PlayAnimation(const engine::Weak<engine::ui::Animator>& animator, std::string_view state);
    static void Show(const engine::Weak<engine::GameObject>& obj, bool active);
    static bool Shown(const engine::Weak<engine::GameObject>& panel);
    static void SetText(const engine::Weak<engine::ui::Text>& text, std::string value);
    // The ray from the camera through the pointer; false without a camera.
    bool PointerRay(engine::Ray& ray) const;

private:
    engine::Component* host_ = nullptr;
    engine::Weak<MenuUI> menu_;
    engine::Weak<engine::Camera> camera_;
    engine::Weak<engine::AudioSource> audio_;
    GarageVehicle vehicle_;
};

}  // namespace game
