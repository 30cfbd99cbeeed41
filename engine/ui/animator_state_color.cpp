/*
 * Copies a colour chosen by the animator's current state name onto a graphic in each LateUpdate,
 * and does nothing while either reference is missing.
 */
#include "engine/ui/animator_state_color.h"

#include "engine/ui/animator.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

void AnimatorStateColor::Awake() {
    if (!animator) animator = GetComponent<Animator>();
    if (!graphic) graphic = GetComponent<Graphic>();
}

void AnimatorStateColor::LateUpdate() {
    Animator* a = animator.get();
    Graphic* g = graphic.get();
    if (!a || !g) return;
    auto it = stateColors.find(a->currentState());
    g->color = it == stateColors.end() ? otherStates : it->second;
}

}  // namespace engine::ui
