/*
 * Keeps painted pictures on disk between runs. Get looks for the file of a name and version and
 * returns it if it decodes to the size asked; otherwise it calls the painter, encodes the result
 * and stores it for the next start. Nothing is held in memory here, so each call to Get goes to
 * the disk again.
 */
#include "game/scenes/picture_cache.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/render/png.h"
#include "engine/render/texture_2d.h"
#include "game/core/atomic_file.h"

using namespace engine;

namespace game::picture_cache {

namespace {
// A cached picture is a few hundred kilobytes at most; anything larger is not one of ours.
constexpr size_t kMostFileBytes = 4u << 20;

// "sand" at version 3 becomes sand.v3.png. Names should hold only letters and digits, or
// IsCacheFileName will not recognise the file.
std::filesystem::path FileOf(const std::string& name, int version) {
    return Folder() / (name + ".v" + std::to_string(version) + ".png");
}

// A missing, oversized, broken or wrongly sized file all give null, which Get treats as a miss and
// paints again.
std::shared_ptr<Texture2D> Read(const std::filesystem::path& file, int width, int height) {
    const auto bytes = AtomicFile::Read(file, kMostFileBytes);
    if (!bytes) return nullptr;
    auto image = DecodePng(std::vector<uint8_t>(bytes->begin(), bytes->end()));
    if (!image || image->width != width || image->height != height) return nullptr;
    auto texture = std::make_shared<Texture2D>();
    texture->SetImage(std::move(*image));
    return texture;
}
}  // namespace

bool IsCacheFileName(std::string_view fileName) {
    auto digits = [](std::string_view t) {
        return !t.empty() && std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c); });
    };
    // NAME.vN.png, then maybe ".tmp" and the writer's process id.
    const size_t png = fileName.find(".png");
    if (png == std::string_view::npos) return false;
    // For "sand.v3.png.tmp1234" the rest is ".tmp1234", the stem "sand.v3" and the name "sand", so
    // it is accepted. A bare ".tmp" without digits is refused.
    const std::string_view rest = fileName.substr(png + 4);
    if (!rest.empty() && !(rest.substr(0, 4) == ".tmp" && digits(rest.substr(4)))) return false;
    const std::string_view stem = fileName.substr(0, png);
    const size_t v = stem.rfind(".v");
    // v == 0 means that nothing stands before the version, as in ".v3.png".
    if (v == std::string_view::npos || v == 0 || !digits(stem.substr(v + 2))) return false;
    const std::string_view name = stem.substr(0, v);
    return std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c); });
}

std::filesystem::path Folder() {
    return Platform::persistentDataPath() / kFolderName;
}

std::shared_ptr<Texture2D> Get(const std::string& name, int version, int width, int height,
                               const std::function<std::shared_ptr<Texture2D>()>& paint) {
    const std::filesystem::path file = FileOf(name, version);
    if (auto kept = Read(file, width, height)) return kept;
    std::shared_ptr<Texture2D> painted = paint();
    // A painter that fails leaves no file behind, so the next call tries again.
    if (!painted) return painted;
    const std::vector<uint8_t> png = EncodePng(painted->image());
    // With ec a folder that cannot be made does not throw, and the painted picture can still be
    // returned.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    AtomicFile::RemoveStaleTemporaries(file.parent_path());  // left by a run killed while storing
    // A file of its own for each writer: two games starting at once both store whole pictures.
    const auto error =
        png.empty() ? std::optional<std::string>("cannot encode")
                    : AtomicFile::Write(
                          file, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    if (error) Log::Warning("picture " + name + ": not cached: " + *error);
    return painted;
}

}  // namespace game::picture_cache
