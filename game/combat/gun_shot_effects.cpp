// What a shot shows: sound and muzzle flash, the tracer, the sparks at the hit, the push of
// the body it hit and the floating damage number.
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/ui/rect_transform.h"
#include "game/combat/effect_paths.h"
#include "game/combat/effect_spawn.h"
#include "game/combat/floating_text.h"
#include "game/combat/gun_vehicle.h"
#include "game/combat/trail_instance.h"
#include "game/vehicle/vehicle_hud.h"

using namespace engine;

namespace game {

void GunVehicle::PlayShotSoundAndFlash() {
    if (AudioSource* audio = myAudio_.get(); audio && fireClip_) audio->PlayOneShot(fireClip_);
    for (ParticleSystem* flash : parts_.flashes)
        if (flash) flash->Play();
}

void GunVehicle::DrawTracer(Vector3 from, Vector3 to) const {
    const Quaternion rot = parts_.muzzle ? parts_.muzzle->rotation() : transform()->rotation();
    GameObject* obj = SpawnEffect(effect_paths::kTrailBullet, from, rot);
    if (!obj) return;
    if (auto* trail = obj->GetComponent<TrailInstance>()) trail->Calculate(kTracerDistance, from, to);
}

void GunVehicle::Sparks(Vector3 at, Transform* attachTo) const {
    GameObject* obj = SpawnEffect(effect_paths::kSparkles, at, math::Identity());
    if (!obj) return;
    if (attachTo) obj->transform().SetParent(attachTo, true);
    engine::Destroy(obj, kSparksLifetime);
}

// Every body is pushed with about the same acceleration, whatever its mass.
void GunVehicle::PushHitBody(Rigidbody* body, Vector3 direction, Vector3 at) const {
    if (!body || body->IsPendingDestroy()) return;
    const Vector3 push =
        math::Normalized(direction) * (body->mass() + 1.0f) * entry().damage * kHitPushPerDamage;
    body->AddForceAtPosition(push, at, ForceMode::Force);
}

void GunVehicle::PopUpText(int damageTemp, Vector3 pos) {
    VehicleHud* hud = VehicleHud::Find();
    GameObject* canvas = hud ? hud->DamageNumberCanvas() : nullptr;
    Camera* cam = Camera::main();
    if (!canvas || !cam) return;
    Vector3 screen = cam->WorldToScreenPoint(pos);
    // A point behind the camera would come out mirrored onto the screen.
    if (screen.z < 0) return;
    const int jitter = static_cast<int>(kPopUpJitter);
    screen.x += static_cast<float>(Random::Range(-jitter, jitter));
    screen.y += static_cast<float>(Random::Range(-jitter, jitter));
    GameObject* obj = SpawnEffect(effect_paths::kTextPopUpParent, &canvas->transform());
    if (!obj) return;
    // Screen pixels into the canvas's own units, from its lower-left corner.
    ui::RectTransform* parentRect = ui::RectOf(canvas);
    const Rect area = parentRect->ScreenRect();
    const Vector2 scale = parentRect->ScreenScale();
    ui::RectTransform* rect = ui::RectOf(obj);
    rect->anchorMin = rect->anchorMax = Vector2(0);
    rect->anchoredPosition = Vector2(scale.x > 0 ? (screen.x - area.x) / scale.x : screen.x,
                                     scale.y > 0 ? (screen.y - area.y) / scale.y : screen.y);
    if (auto* text = obj->GetComponentInChildren<FloatingText>(true))
        text->SetText(std::to_string(damageTemp));
}

}  // namespace game
