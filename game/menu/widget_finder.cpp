/*
 * Resolves widget paths to objects under one root and caches them for the show, text and animation
 * helpers, which all go through Object. UseRoot has to come first, as without a root nothing new
 * is found.
 */
#include "game/menu/widget_finder.h"

#include "engine/core/transform.h"
#include "engine/ui/animator.h"
#include "engine/ui/text.h"

namespace game {

void WidgetFinder::UseRoot(engine::GameObject& root) {
    // Cached objects belong to the previous root, so they are dropped with it.
    root_ = &root;
    found_.clear();
}

engine::GameObject* WidgetFinder::Object(std::string_view path) {
    auto it = found_.find(path);
    // A cached object that is gone or about to be destroyed is not returned; the search below runs
    // again and replaces the entry.
    if (it != found_.end())
        if (engine::GameObject* obj = it->second.get(); obj && !obj->IsPendingDestroy()) return obj;
    engine::GameObject* root = root_.get();
    if (!root) return nullptr;
    const size_t slash = path.find('/');
    // For "PanelBuyBlock/PanelConfirmSale/textSale" the first name is searched at any depth, then
    // the rest is followed from there. Misses are not cached, so a widget added later can still be
    // found.
    engine::Transform* t = root->transform().FindDeep(path.substr(0, slash));
    if (t && slash != std::string_view::npos) t = t->Find(path.substr(slash + 1));
    if (!t) return nullptr;
    found_[std::string(path)] = t->gameObject();
    return t->gameObject();
}

void WidgetFinder::Show(std::string_view path, bool shown) {
    if (engine::GameObject* obj = Object(path)) obj->SetActive(shown);
}

bool WidgetFinder::Open(std::string_view path) {
    engine::GameObject* obj = Object(path);
    return obj && obj->activeSelf();
}

bool WidgetFinder::Shown(std::string_view path) {
    engine::GameObject* obj = Object(path);
    return obj && obj->activeInHierarchy();
}

void WidgetFinder::SetText(std::string_view path, std::string text) {
    if (auto* t = Get<engine::ui::Text>(path)) t->text = std::move(text);
}

void WidgetFinder::Play(std::string_view path, const std::string& state) {
    if (auto* anim = Get<engine::ui::Animator>(path)) anim->Play(state);
}

}  // namespace game
