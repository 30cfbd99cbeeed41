/*
 * Keeps a registry of scene builders by name and a list of scene-loaded listeners, both shared by
 * the whole program. Registration comes first; LoadScene then only checks the name and passes the
 * request to the current world. The world looks up the builder and fires the loaded event through
 * the functions at the end.
 */
#include "engine/core/scene_manager.h"

#include <map>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {
struct Entry {
    int buildIndex;
    SceneManager::Builder builder;
};
// A static inside a function is built on first use, so registering from another file's static
// initialiser works in any order.
std::map<std::string, Entry>& Registry() {
    static std::map<std::string, Entry> registry;
    return registry;
}
std::vector<std::string>& Names() {
    static std::vector<std::string> names;
    return names;
}
struct Listener {
    int id;
    SceneManager::LoadedListener fn;
};
std::vector<Listener>& Listeners() {
    static std::vector<Listener> listeners;
    return listeners;
}
int nextListenerId = 1;
}  // namespace

void SceneManager::RegisterScene(const std::string& name, int buildIndex, Builder builder) {
    // Names keep first-registration order, which the sorted map would lose. Registering a name
    // again replaces its builder but keeps its place.
    if (!Registry().count(name)) Names().push_back(name);
    Registry()[name] = Entry{buildIndex, std::move(builder)};
}

bool SceneManager::HasScene(const std::string& name) {
    return Registry().count(name) > 0;
}

int SceneManager::BuildIndexOf(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? -1 : it->second.buildIndex;
}

const std::vector<std::string>& SceneManager::SceneNames() {
    return Names();
}

void SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Warning("Scenes: not found (" + name + ")");
        return;
    }
    // With no current world the request is dropped silently.
    if (World* w = World::current()) w->RequestSceneLoad(name);
}

Scene& SceneManager::GetActiveScene() {
    // Needs a current world; the pointer is not checked.
    return World::current()->activeScene();
}

int SceneManager::AddSceneLoadedListener(LoadedListener listener) {
    int id = nextListenerId++;
    Listeners().push_back({id, std::move(listener)});
    return id;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    auto& l = Listeners();
    std::erase_if(l, [id](const Listener& x) { return x.id == id; });
}

// The pointer leads into the map entry, which later registrations do not move. Registering the
// same name again changes the builder behind it.
const SceneManager::Builder* SceneManager::FindBuilder(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second.builder;
}

void SceneManager::FireSceneLoaded(const Scene& scene) {
    // A listener removed during the event is still called this time, and one added waits for the
    // next.
    auto copy = Listeners();  // a listener may add or remove listeners
    for (auto& l : copy) l.fn(scene);
}

void SceneManager::ClearListeners() {
    Listeners().clear();
}

}  // namespace engine
