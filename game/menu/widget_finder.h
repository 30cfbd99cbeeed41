#pragma once
// A panel's widgets are objects of the garage canvas with the names scripts know them by.
// The panel finds each one under the canvas when first asked and keeps it; a widget the
// scene does not have is simply absent (its operations do nothing).
#include <map>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace game {

class WidgetFinder {
public:
    void UseRoot(engine::GameObject& root);

    // `path` is a name anywhere under the root, optionally followed by "/child/...".
    engine::GameObject* Object(std::string_view path);
    template <class T>
    T* Get(std::string_view path) {
        engine::GameObject* obj = Object(path);
        return obj ? obj->GetComponent<T>() : nullptr;
    }

    void Show(std::string_view path, bool shown);
    bool Open(std::string_view path);   // shown itself, whatever its parents
    bool Shown(std::string_view path);  // shown on screen
    void SetText(std::string_view path, std::string text);
    void Play(std::string_view path, const std::string& state);  // the object's animator

private:
    engine::Weak<engine::GameObject> root_;
    std::map<std::string, engine::Weak<engine::GameObject>, std::less<>> found_;
};

}  // namespace game
