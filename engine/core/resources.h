#pragma once
// Assets by path from the assets folder: text assets and object templates.
// "Blocks/Cabina" finds assets/blocks/Cabina.json (folder names match without case).
// Paths are checked: no "..", no absolute paths, only plain name characters.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/math.h"

namespace engine {

class GameObject;
class Transform;

// Builds a fresh copy of an object tree; Instantiate calls it.
class Template {
public:
    virtual ~Template() = default;
    virtual GameObject* Build(Transform* parent) const = 0;
    const std::string& path() const { return path_; }

private:
    friend class Resources;
    std::string path_;
};

class Resources {
public:
    using TemplateLoader = std::function<std::shared_ptr<Template>(const std::string& path)>;
    using TemplateBuilder = std::function<GameObject*(Transform* parent)>;

    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();

    static bool IsSafePath(std::string_view path);
    // File of a resource path with one of the given extensions, when it exists.
    static std::optional<std::filesystem::path> Resolve(std::string_view path,
                                                        std::initializer_list<const char*> extensions);
    // Text asset: tries .json, .xml, .txt, then the path as it is.
    static std::optional<std::string> LoadText(std::string_view path);

    // Templates under a prefix ("Blocks/") come from the loader registered for it.
    static void RegisterLoader(const std::string& prefix, TemplateLoader loader);
    static void RegisterTemplate(const std::string& path, TemplateBuilder builder);
    static std::shared_ptr<Template> Load(std::string_view path);  // cached; null when missing
    static void ClearCache();
};

GameObject* Instantiate(const Template& tpl, Transform* parent = nullptr);
GameObject* Instantiate(const Template& tpl, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);

}  // namespace engine
