/*
 * Holds weak references to scene objects and looks them up again at use, so a call on something
 * gone does nothing instead of failing. Bind() must run first: host() dereferences a pointer that
 * is null until then, and the vehicle is bound through the menu found there.
 */
#include "game/garage/garage_context.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/animator.h"
#include "engine/ui/text.h"
#include "game/menu/menu_ui.h"

namespace game {

void GarageContext::Bind(engine::Component& host) {
    host_ = &host;
    camera_ = engine::Camera::main();
    audio_ = host.GetComponent<engine::AudioSource>();
    MenuUI* menu = host.GetComponent<MenuUI>();
    // The menu on the host's own object wins; if there is no menu at all, the vehicle is not bound
    // here.
    menu_ = menu ? menu : MenuUI::Current();
    if (MenuUI* m = menu_.get()) vehicle_.Bind(m->garageVehicle());
}

MenuUI* GarageContext::menu() const {
    return menu_.get();
}

void GarageContext::Play(const engine::AudioClipPtr& clip) const {
    if (engine::AudioSource* source = audio_.get(); source && clip) source->PlayOneShot(clip);
}

void GarageContext::PlayAnimation(const engine::Weak<engine::ui::Animator>& animator,
                                  std::string_view state) {
    if (engine::ui::Animator* a = animator.get()) a->Play(std::string(state));
}

void GarageContext::Show(const engine::Weak<engine::GameObject>& obj, bool active) {
    if (engine::GameObject* o = obj.get()) o->SetActive(active);
}

bool GarageContext::Shown(const engine::Weak<engine::GameObject>& panel) {
    engine::GameObject* p = panel.get();
    // A panel that is active itself but sits under a hidden parent counts as not shown.
    return p && p->activeInHierarchy();
}

void GarageContext::SetText(const engine::Weak<engine::ui::Text>& text, std::string value) {
    if (engine::ui::Text* t = text.get()) t->text = std::move(value);
}

bool GarageContext::PointerRay(engine::Ray& ray) const {
    engine::Camera* cam = camera_.get();
    // The caller's ray is left untouched on this path.
    if (!cam) return false;
    const engine::Vector2 p = engine::Input::mousePosition();
    ray = cam->ScreenPointToRay({p.x, p.y, 0});
    return true;
}

}  // namespace game
