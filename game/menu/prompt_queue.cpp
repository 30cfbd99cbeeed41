/*
 * Keeps at most one of the listed panels open, by checking their active state after each frame's
 * updates. Whoever opens a panel just activates it; LateUpdate hides it again if an earlier one is
 * up, remembers it in waiting_ and reopens it later.
 */
#include "game/menu/prompt_queue.h"

#include <algorithm>

namespace game {

void PromptQueue::Inspect(engine::Inspector& out) const {
    std::string up, waiting;
    for (const auto& p : prompts)
        if (p && p->activeSelf()) up += (up.empty() ? "" : ",") + p->name();
    for (const engine::GameObject* w : waiting_) waiting += (waiting.empty() ? "" : ",") + w->name();
    out.Field("up", up);
    out.Field("waiting", waiting);
}

bool PromptQueue::Busy() const {
    // Waiting panels are inactive, so the check of active panels below would miss them.
    if (!waiting_.empty()) return true;
    return std::any_of(prompts.begin(), prompts.end(), [](const auto& p) { return p && p->activeSelf(); });
}

void PromptQueue::LateUpdate() {
    // Forget waiting panels that are gone.
    std::erase_if(waiting_, [this](engine::GameObject* w) {
        // The stored pointer is only compared here, so a panel that no longer exists is not
        // touched.
        return std::none_of(prompts.begin(), prompts.end(), [w](const auto& p) { return p.get() == w; });
    });
    engine::GameObject* shown = nullptr;
    for (const auto& weak : prompts) {
        engine::GameObject* panel = weak.get();
        if (!panel || !panel->activeSelf()) continue;
        if (!shown) {
            shown = panel;
            continue;
        }
        // A later panel opened while an earlier one is up: it waits its turn.
        panel->SetActive(false);
        // A panel opened again while it waits is hidden again but listed once.
        if (std::find(waiting_.begin(), waiting_.end(), panel) == waiting_.end()) waiting_.push_back(panel);
    }
    if (shown || waiting_.empty()) return;
    // The earliest waiting panel, in the queue's order.
    for (const auto& weak : prompts) {
        engine::GameObject* panel = weak.get();
        auto at = std::find(waiting_.begin(), waiting_.end(), panel);
        if (!panel || at == waiting_.end()) continue;
        // Removed before it is shown, and one panel per pass: with two waiting, the second stays
        // hidden until the first closes.
        waiting_.erase(at);
        panel->SetActive(true);
        return;
    }
}

}  // namespace game
