/*
 * Turns resource paths into text or into templates that build game objects. Load tries the cache,
 * then a builder registered for the exact path, then the loaders by prefix, and caches what it
 * finds. LoadText goes through Resolve, which checks the path's form and then searches below the
 * root, tolerating differences in case. The root, registrations and cache sit in one state object
 * reached through S().
 */
#include "engine/core/resources.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

#ifndef BB_ASSETS_DIR
// Used when the build defines no folder; being relative, it depends on the working directory.
#define BB_ASSETS_DIR "assets"
#endif

namespace engine {
namespace {
struct State {
    std::filesystem::path root = BB_ASSETS_DIR;
    // A list and not a map, because Load takes the first matching prefix in registration order.
    std::vector<std::pair<std::string, Resources::TemplateLoader>> loaders;
    std::map<std::string, Resources::TemplateBuilder> builders;
    std::map<std::string, std::shared_ptr<Template>> cache;
};
State& S() {
    static State s;
    if (const char* env = std::getenv("BLOCKBRAWL_ASSETS"); env && *env) {
        static bool applied = false;
        // The variable is applied once only, or every later call would undo SetRoot. SetRoot
        // itself calls S() before assigning, so its value wins.
        if (!applied) {
            s.root = env;
            applied = true;
        }
    }
    return s;
}

// Adapts a plain builder function to the Template interface; the function runs anew at each Build.
class BuilderTemplate : public Template {
public:
    explicit BuilderTemplate(Resources::TemplateBuilder b) : builder_(std::move(b)) {}
    GameObject* Build(Transform* parent) const override { return builder_(parent); }

private:
    Resources::TemplateBuilder builder_;
};

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The cast matters because tolower is undefined for negative char values.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Walks the path below root, matching each part without case when no exact match exists.
std::optional<std::filesystem::path> FindNoCase(const std::filesystem::path& root, std::string_view rel) {
    std::filesystem::path cur = root;
    std::error_code ec;
    size_t start = 0;
    while (start <= rel.size()) {
        size_t slash = rel.find('/', start);
        std::string_view part =
            rel.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        std::filesystem::path exact = cur / std::string(part);
        // The error code overloads turn an unreadable or absent folder into "not found" instead of
        // an exception.
        if (std::filesystem::exists(exact, ec)) {
            cur = exact;
        } else {
            bool found = false;
            // With "Units/tank.json" and a folder named "units", this scan picks "units" and the
            // walk goes on from there. If several names differ only in case, directory order
            // decides.
            for (auto& entry : std::filesystem::directory_iterator(cur, ec)) {
                if (EqualsNoCase(entry.path().filename().string(), part)) {
                    cur = entry.path();
                    found = true;
                    break;
                }
            }
            if (!found) return std::nullopt;
        }
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return cur;
}
}  // namespace

void Resources::SetRoot(const std::filesystem::path& root) {
    S().root = root;
}
const std::filesystem::path& Resources::Root() {
    return S().root;
}

// Accepts relative paths of 1 to 256 bytes whose parts are non-empty and use only the listed
// characters. "Units/Tank (2)" passes; "a//b", "../a" and "C:/a" do not.
bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.size() > 256 || path.front() == '/' || path.back() == '/') return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char ch : part) {
            unsigned char c = static_cast<unsigned char>(ch);
            if (!(std::isalnum(c) || c == '_' || c == '-' || c == ' ' || c == '.' || c == '(' || c == ')'))
                return false;
        }
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path,
                                                        std::initializer_list<const char*> extensions) {
    if (!IsSafePath(path)) return std::nullopt;
    for (const char* ext : extensions) {
        std::string withExt = std::string(path) + ext;
        // Extensions are tried in the caller's order and the first regular file wins; a folder of
        // that name is passed over.
        if (auto p = FindNoCase(Root(), withExt); p && std::filesystem::is_regular_file(*p)) return p;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    // The empty extension comes last, so a path that already ends in ".json" is found after the
    // longer names fail.
    auto file = Resolve(path, {".json", ".xml", ".txt", ""});
    if (!file) return std::nullopt;
    // Binary mode keeps line endings exactly as stored.
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void Resources::RegisterLoader(const std::string& prefix, TemplateLoader loader) {
    auto& loaders = S().loaders;
    // Registering a prefix again replaces its loader and moves it to the end of the search order.
    // Templates already cached stay until ClearCache.
    std::erase_if(loaders, [&](auto& l) { return l.first == prefix; });
    loaders.emplace_back(prefix, std::move(loader));
}

void Resources::RegisterTemplate(const std::string& path, TemplateBuilder builder) {
    S().builders[path] = std::move(builder);
    // Drops the cached template so the next Load uses the new builder; holders of the old one keep
    // it.
    S().cache.erase(path);
}

std::shared_ptr<Template> Resources::Load(std::string_view pathView) {
    std::string path(pathView);
    State& s = S();
    if (auto it = s.cache.find(path); it != s.cache.end()) return it->second;
    std::shared_ptr<Template> tpl;
    // Builders match the whole path and take precedence over loaders, without the path check.
    if (auto it = s.builders.find(path); it != s.builders.end()) {
        tpl = std::make_shared<BuilderTemplate>(it->second);
    } else if (IsSafePath(path)) {
        for (auto& [prefix, loader] : s.loaders)
            if (path.rfind(prefix, 0) == 0) {
                // The first matching prefix decides: if its loader returns null, no other loader
                // is tried.
                tpl = loader(path);
                break;
            }
    }
    if (!tpl) return nullptr;  // misses are not cached: a file may appear later
    tpl->path_ = path;
    s.cache[path] = tpl;
    return tpl;
}

void Resources::ClearCache() {
    // Templates still held elsewhere stay alive, but the next Load makes a new one.
    S().cache.clear();
}

GameObject* Instantiate(const Template& tpl, Transform* parent) {
    return tpl.Build(parent);
}

GameObject* Instantiate(const Template& tpl, Vector3 position, Quaternion rotation, Transform* parent) {
    GameObject* obj = tpl.Build(parent);
    // Applied after the build, so it replaces the pose the template gave the returned object.
    if (obj) obj->transform().SetPositionAndRotation(position, rotation);
    return obj;
}

}  // namespace engine
