/*
 * Each frame measures the distance to the camera taken at start, moves the opacity of the two bar
 * images a step toward shown or hidden, and then turns the label. If lookTarget is empty, Update
 * does nothing. SetNamePlayer and SetPlayerHP work apart from that cycle and skip a widget that is
 * gone.
 */
#include "game/combat/look_at_label.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

using namespace engine;

namespace game {

void LookAtLabel::Start() {
    if (Camera* cam = Camera::main()) lookTarget = cam->gameObject();
    renderDistance = kRenderDistance;
}

void LookAtLabel::Update() {
    GameObject* cam = lookTarget.get();
    if (!cam) return;
    const Vector3 cameraPos = cam->transform().position();
    distanceToCamera = math::Distance(transform()->position(), cameraPos);
    if (canvas) Fade();
    FaceCamera(cameraPos);
}

void LookAtLabel::Fade() {
    const bool hidden = distanceToCamera < kNearDistance || distanceToCamera > renderDistance;
    const float target = hidden ? 0.0f : 1.0f;
    const float rate = hidden ? kFadeOutPerSecond : kFadeInPerSecond;
    // With frames of 0.02 s a step is 0.02 when fading in and 0.04 when fading out, so a full fade
    // takes 1 s or half a second. MoveTowards stops exactly on the target, which lets the equality
    // test below skip the images once the fade is done.
    const float next = math::MoveTowards(opacity, target, rate * Time::deltaTime);
    if (next == opacity) return;
    opacity = next;
    for (ui::Image* image : {strengthFill.get(), strengthBorder.get()})
        if (image) image->color.a = opacity;
}

void LookAtLabel::FaceCamera(Vector3 cameraPos) {
    Vector3 toCamera = cameraPos - transform()->position();
    toCamera.y = 0;
    if (math::Magnitude(toCamera) < math::Epsilon) return;  // camera straight above: keep the heading
    transform()->SetRotation(math::LookRotation(isMirror ? -toCamera : toCamera));
}

void LookAtLabel::SetNamePlayer(const std::string& tempName) {
    if (ui::Text* text = playerName.get()) text->SetText(tempName);
}

void LookAtLabel::SetPlayerHP(int strength, int maxStrength) {
    // Guards the division below; the casts there keep 50 of 200 at 0.25 instead of an integer 0.
    if (maxStrength == 0) return;
    if (ui::Image* bar = strengthFill.get())
        bar->SetFillAmount(static_cast<float>(strength) / static_cast<float>(maxStrength));
}

void LookAtLabel::Inspect(Inspector& out) const {
    out.Field("TransparencyImage", opacity);
    out.Field("DistCam", distanceToCamera);
    out.Field("dist_rend", renderDistance);
    out.Field("isMirror", isMirror);
    const ui::Image* bar = strengthFill.get();
    out.Field("fill", bar ? bar->fillAmount() : 0.0f);
}

}  // namespace game
