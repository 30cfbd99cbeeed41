/*
 * Builds materials from JSON text and shares them through a cache keyed by path. Load looks in the
 * cache first, then reads the text, has FromJson parse it and stores the result, so later loads of
 * that path get the same object. Failures are not stored, so the next call tries the file again.
 */
#include "engine/render/material.h"

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace engine {

namespace {

std::map<std::string, std::shared_ptr<Material>, std::less<>>& Cache() {
    // The std::less<> comparator lets find take a string_view without building a string first.
    static std::map<std::string, std::shared_ptr<Material>, std::less<>> cache;
    return cache;
}

// Alpha stays 1 when left out, and colour channels may exceed 1: [2, 20, 0] gives (2, 16, 0, 1).
// On failure out keeps its old value.
bool ReadColor(const nlohmann::json& j, Color& out) {
    if (!j.is_array() || j.size() < 3 || j.size() > 4) return false;
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        c[i] = math::Clamp(j[i].get<float>(), 0.0f, 16.0f);
    }
    out = {c[0], c[1], c[2], math::Clamp01(c[3])};
    return true;
}

}  // namespace

std::shared_ptr<Material> Material::FromJson(std::string_view name, std::string_view text) {
    // With exceptions turned off, bad JSON yields a discarded value, which is not an object and so
    // ends in null.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return nullptr;
    auto m = std::make_shared<Material>(std::string(name));
    if (j.contains("color") && !ReadColor(j["color"], m->color)) return nullptr;
    if (j.contains("emission") && !ReadColor(j["emission"], m->emission)) return nullptr;
    // A wrong type here just keeps the default, whereas a malformed colour above rejects the whole
    // material.
    if (auto it = j.find("transparent"); it != j.end() && it->is_boolean()) m->transparent = it->get<bool>();
    if (auto it = j.find("smoothness"); it != j.end() && it->is_number())
        m->smoothness = math::Clamp01(it->get<float>());
    return m;
}

std::shared_ptr<Material> Material::Load(std::string_view path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::optional<std::string> text = Resources::IsSafePath(path) ? Resources::LoadText(path) : std::nullopt;
    if (!text) {
        Log::Warning("Materials: not found (" + std::string(path) + ")");
        return nullptr;
    }
    // "Materials/TranspGreen" gives the name "TranspGreen".
    std::string_view name =
        path.substr(path.find_last_of('/') == std::string_view::npos ? 0 : path.find_last_of('/') + 1);
    auto m = FromJson(name, *text);
    if (!m) {
        Log::Warning("Materials: not readable (" + std::string(path) + ")");
        return nullptr;
    }
    cache.emplace(std::string(path), m);
    return m;
}

// One grey instance for all callers, so a change to it shows wherever it is drawn.
std::shared_ptr<Material> Material::Default() {
    static auto m = std::make_shared<Material>("Default", Color{0.8f, 0.8f, 0.8f, 1});
    return m;
}

// Materials still held elsewhere live on; the next Load of their path makes a separate object.
void Material::ClearCache() {
    Cache().clear();
}

}  // namespace engine
