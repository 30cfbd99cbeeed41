#pragma once
// Pictures the game paints itself, kept as PNG files in the data folder's cache so that a start
// reads them back instead of painting them again. The file's name carries the recipe's version:
// a changed recipe is painted afresh rather than shown stale.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Texture2D;
}

namespace game::picture_cache {

constexpr const char* kFolderName = "textures";
std::filesystem::path Folder();  // <data folder>/textures
// A name the cache writes in its folder: NAME.vN.png, or the temporary of one.
bool IsCacheFileName(std::string_view fileName);

// The picture `name` at `version` from the cache when it is there whole and of the size asked;
// otherwise painted by `paint` and stored for the next start (a failed store is logged, the
// painted picture still returned).
std::shared_ptr<engine::Texture2D> Get(const std::string& name, int version, int width, int height,
                                       const std::function<std::shared_ptr<engine::Texture2D>()>& paint);

}  // namespace game::picture_cache
