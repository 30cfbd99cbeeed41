/*
 * Holds sprites in one process-wide table keyed by name, which is created on first use.
 */
#include "engine/ui/sprites.h"

#include <map>

namespace engine::ui {
namespace {
std::map<std::string, Sprite, std::less<>>& Table() {
    static std::map<std::string, Sprite, std::less<>> table;
    return table;
}
uint64_t nextVersion = 0;
}  // namespace

bool Sprites::Register(std::string name, int width, int height, std::vector<uint8_t> rgba) {
    if (name.empty() || width <= 0 || height <= 0) return false;
    // Sizes are known positive here, and widening them before multiplying keeps the byte count
    // from overflowing int.
    if (!rgba.empty() && rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return false;
    // The name is copied into the sprite first, because the next line moves it into the key.
    // Versions come from one counter shared by all names, so a sprite removed and registered again
    // still gets a new number.
    Sprite s{name, width, height, std::move(rgba), ++nextVersion};
    Table()[std::move(name)] = std::move(s);
    return true;
}

// The pointer stays valid while other names come and go, but not after this one is removed.
// Registering the name again overwrites the sprite in place.
const Sprite* Sprites::Get(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : &it->second;
}

std::optional<Vector2> Sprites::Size(std::string_view name) {
    const Sprite* s = Get(name);
    if (!s) return std::nullopt;
    return Vector2(static_cast<float>(s->width), static_cast<float>(s->height));
}

void Sprites::Remove(std::string_view name) {
    if (auto it = Table().find(name); it != Table().end()) Table().erase(it);
}

void Sprites::Clear() {
    Table().clear();
}

}  // namespace engine::ui
