#pragma once
// Pictures of the catalogue blocks for the garage palette and the loot-box strip. Each
// block is drawn once from its own meshes and kept in the data folder ("icons/<name>.png",
// with the digest of what it was drawn from in "icons/<name>.sha256"); a later start reuses
// the picture while the block's file and its materials are unchanged. Every icon is
// registered as a sprite named SpriteName(block). Without a renderer (headless) there are
// no icons.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/icon_renderer.h"
#include "game/core/block_definition.h"

namespace game {

class BlockIcons {
public:
    static constexpr int kIconSize = 128;

    // "BlockIcon/Block_x1": the sprite name of a block's icon.
    static std::string SpriteName(std::string_view assetName);
    // <data folder>/icons
    static std::filesystem::path CacheFolder();

    struct Report {
        int rendered = 0;  // drawn now (no picture, or its block changed)
        int reused = 0;    // taken from the data folder
        int failed = 0;    // no icon: unreadable block or nothing drawn
    };
    // Icons for every catalogue block; logs each failure and goes on with the rest.
    static Report Build(engine::IconRenderer* renderer);
    // Icon of one block; false when it has none.
    static bool BuildOne(engine::IconRenderer& renderer, const std::string& assetName, Report& report);

    // The visible parts of a block in its own frame (inactive nodes and hidden renderers left out).
    static std::vector<engine::IconPart> PartsOf(const BlockDefinition& definition);
    // Digest of what an icon is drawn from: the block's file text and its materials' files.
    static std::string SourceDigest(std::string_view blockText, const BlockDefinition& definition);
};

}  // namespace game
