/*
 * Works out how large the UI is drawn and which canvases are drawn in which order. Canvases join a
 * shared list when enabled and leave it when disabled; AllSorted filters that list down to the
 * current world's root canvases and sorts them. The scale is either a constant or a comparison of
 * the screen with the reference size, computed afresh on each call.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> list;
    return list;
}
}  // namespace

float Canvas::ScaleFor(Vector2 screen, Vector2 reference, float match) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    match = std::clamp(match, 0.0f, 1.0f);
    // Mixing in log space keeps the scale symmetric: twice as wide and half as tall is 1.
    float logW = std::log2(screen.x / reference.x);
    // For a 2560 x 720 screen and a 1280 x 720 reference, logW is 1 and logH is 0, so a match of
    // 0.5 gives 2^0.5, about 1.41.
    float logH = std::log2(screen.y / reference.y);
    return std::exp2(logW + (logH - logW) * match);
}

float Canvas::scaleFactor() const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return constantScale > 0 ? constantScale : 1.0f;
    return ScaleFor({static_cast<float>(Screen::width), static_cast<float>(Screen::height)},
                    referenceResolution, matchWidthOrHeight);
}

bool Canvas::AnchorOnScreen(Vector2& pixels) const {
    Camera* cam = Camera::main();
    if (!cam) return false;
    const Vector3 p = cam->WorldToScreenPoint(gameObject()->transform().position());
    // Written as a negation so that a NaN depth is rejected too; pixels keeps its old value on
    // failure.
    if (!(p.z > 0)) return false;
    pixels = {p.x, p.y};
    return true;
}

bool Canvas::isRootCanvas() const {
    const Transform* p = gameObject()->transform().parent();
    return !p || !RootOf(p->gameObject());
}

Canvas* Canvas::RootOf(const GameObject* obj) {
    Canvas* found = nullptr;
    // The climb goes on after a hit and overwrites found, so the topmost canvas wins over nested
    // ones.
    for (const Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}

std::vector<Canvas*> Canvas::AllSorted() {
    std::vector<Canvas*> out;
    World* w = World::current();
    for (Canvas* c : Enabled())
        if (c->gameObject()->world() == w && c->isRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

void Canvas::Awake() {
    RectOf(gameObject());
}

void Canvas::OnEnable() {
    Enabled().push_back(this);
    // Pointer events need a live event system as soon as there is something to click.
    if (World* w = gameObject()->world()) EventSystem::For(*w);
}

void Canvas::OnDisable() {
    // The list holds raw pointers, so a canvas has to leave it before it is destroyed.
    std::erase(Enabled(), this);
}

void Canvas::Inspect(Inspector& out) const {
    out.Field("sortOrder", sortOrder);
    out.Field("scaleFactor", scaleFactor());
}

}  // namespace engine::ui
