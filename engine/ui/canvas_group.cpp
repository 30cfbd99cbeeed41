/*
 * Works out the opacity, interactability and click blocking that apply to an object by walking up
 * its hierarchy. One shared walk hands each enabled CanvasGroup to a callback, which multiplies
 * the alphas or requires the flag to be true in every group visited.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"

namespace engine::ui {
namespace {
// Visits the enabled groups from obj upwards until one ignores its parents.
template <class F>
void ForGroups(const GameObject* obj, F&& fn) {
    for (const Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent()) {
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            fn(*g);
            // The ignoring group itself still counts, because fn has already run.
            if (g->ignoreParentGroups) return;
        }
    }
}
}  // namespace

float CanvasGroup::AlphaOf(const GameObject* obj) {
    // Starts at 1 so an object without groups is opaque; 0.5 inside 0.5 gives 0.25.
    float a = 1;
    ForGroups(obj, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject* obj) {
    bool ok = true;
    ForGroups(obj, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* obj) {
    bool ok = true;
    ForGroups(obj, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

void CanvasGroup::Inspect(Inspector& out) const {
    out.Field("alpha", alpha);
    out.Field("interactable", interactable);
    out.Field("blocksRaycasts", blocksRaycasts);
}

}  // namespace engine::ui
