/*
 * Turns a block name into its parsed definition, reading the asset on the first successful request
 * and serving later ones from a cache shared by the whole process. One mutex guards the map and is
 * free while a file is loaded and parsed. Definitions are handed out as shared constant objects.
 */
#include "game/core/block_catalog.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <mutex>

#include "engine/core/resources.h"
#include "game/core/block_definition_reader.h"

namespace game {

namespace {
// The transparent comparison lets Find look up a string_view without building a string.
std::map<std::string, std::shared_ptr<const BlockDefinition>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const BlockDefinition>, std::less<>> cache;
    return cache;
}
// The opponent service checks uploads on several database workers at once.
std::mutex& CacheMutex() {
    static std::mutex mutex;
    return mutex;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

bool BlockCatalog::IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    return std::all_of(name.begin(), name.end(), [](char ch) {
        unsigned char c = static_cast<unsigned char>(ch);
        return std::isalnum(c) || c == '_';
    });
}

std::vector<std::string> BlockCatalog::Names() {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto& dir : std::filesystem::directory_iterator(engine::Resources::Root(), ec)) {
        // The folder matches in any letter case, so "Blocks" and "blocks" may both contribute
        // names.
        if (!dir.is_directory(ec) || !EqualsNoCase(dir.path().filename().string(), "blocks")) continue;
        for (auto& file : std::filesystem::directory_iterator(dir.path(), ec)) {
            if (!file.is_regular_file(ec) || file.path().extension() != ".json") continue;
            std::string stem = file.path().stem().string();
            if (IsPlainName(stem)) out.push_back(stem);
        }
    }
    std::sort(out.begin(), out.end());
    // unique removes only neighbouring duplicates, hence the sort before it.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

ReadResult<std::shared_ptr<const BlockDefinition>> BlockCatalog::Find(std::string_view name) {
    using Result = ReadResult<std::shared_ptr<const BlockDefinition>>;
    // The message quotes at most 80 characters, since a refused name can have any length.
    if (!IsPlainName(name))
        return Result::Fail("not a block name: \"" + std::string(name.substr(0, 80)) + "\"");
    auto& cache = Cache();
    {
        std::lock_guard lock(CacheMutex());
        if (auto it = cache.find(name); it != cache.end()) return Result::Ok(it->second);
    }
    std::string assetName(name);
    auto text = engine::Resources::LoadText("Blocks/" + assetName);
    if (!text) return Result::Fail("no block \"" + assetName + "\" in the catalogue");
    auto def = BlockDefinitionReader::Read(assetName, *text);
    // Failures are not cached: asking again for a missing or refused block reads the asset again.
    if (!def) return Result::Fail(def.error());
    auto shared = std::make_shared<const BlockDefinition>(std::move(def).value());
    std::lock_guard lock(CacheMutex());
    // Another thread may have read the same block meanwhile: every caller gets the one kept.
    return Result::Ok(cache.emplace(assetName, shared).first->second);
}

void BlockCatalog::ClearCache() {
    // Callers that hold a definition keep it; only the map's references go.
    std::lock_guard lock(CacheMutex());
    Cache().clear();
}

}  // namespace game
