#pragma once
// Scenes by name: builders registered at start-up, loading at the end of the frame,
// and the scene-loaded event.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Scene;

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    using LoadedListener = std::function<void(const Scene&)>;

    static void RegisterScene(const std::string& name, int buildIndex, Builder builder);
    static bool HasScene(const std::string& name);
    static int BuildIndexOf(const std::string& name);  // -1 when unknown
    static const std::vector<std::string>& SceneNames();

    // Loads at the end of the current frame; an unknown name logs one line and changes nothing.
    static void LoadScene(const std::string& name);
    static Scene& GetActiveScene();

    static int AddSceneLoadedListener(LoadedListener listener);
    static void RemoveSceneLoadedListener(int id);

    // --- used by the world ---
    static const Builder* FindBuilder(const std::string& name);
    static void FireSceneLoaded(const Scene& scene);
    static void ClearListeners();
};

}  // namespace engine
