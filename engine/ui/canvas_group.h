#pragma once
// Fades, locks or lets clicks through a whole subtree at once.
#include "engine/core/component.h"

namespace engine::ui {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Combined over obj and its ancestors (stopping at a group that ignores its parents).
    static float AlphaOf(const GameObject* obj);
    static bool InteractableAt(const GameObject* obj);
    static bool BlocksRaycastsAt(const GameObject* obj);

    void Inspect(Inspector& out) const override;
};

}  // namespace engine::ui
