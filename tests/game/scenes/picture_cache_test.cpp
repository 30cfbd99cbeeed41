/*
 * Checks that a picture is painted only when no usable file of it is stored, that the stored copy
 * gives back the same pixels, and that a failed write still leaves the caller with a picture. The
 * counting painter is handed to the cache by reference, so its count tells whether a call was
 * served from disk or painted. Each environment starts without stored pictures, which is why the
 * first request in it has to paint.
 */
#include "game/scenes/picture_cache.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/png.h"
#include "engine/render/texture_2d.h"
#include "game/scenes/scenery_textures.h"
#include "support/game_test_environment.h"

using namespace engine;
using namespace game;

namespace {
constexpr int kSide = 8;

// A small picture that counts how often it was painted.
struct Painter {
    int painted = 0;
    std::shared_ptr<Texture2D> operator()() {
        ++painted;
        auto t = std::make_shared<Texture2D>(kSide, kSide);
        // Red grows with x and green with y, so no two pixels are alike and a flipped or
        // transposed picture cannot pass as the painted one.
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) t->SetPixel(x, y, Color{x / 8.0f, y / 8.0f, 0.5f, 1});
        return t;
    }
};

std::shared_ptr<Texture2D> Get(Painter& painter, int version = 1) {
    // With std::ref, copies of the callable still count in the caller's painter; a copied Painter
    // would keep its count to itself.
    return picture_cache::Get("Test", version, kSide, kSide, std::ref(painter));
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
}  // namespace

TEST(PictureCache, PaintedOnceThenReadBackAsPainted) {
    GameTestEnvironment env;
    Painter painter;
    auto first = Get(painter);
    ASSERT_TRUE(first);
    auto second = Get(painter);
    ASSERT_TRUE(second);
    EXPECT_EQ(painter.painted, 1);
    EXPECT_EQ(second->image().rgba, first->image().rgba);
    // Pixel (7, 0) has red 7/8 and green 0; read back upside down it would have green 7/8.
    EXPECT_EQ(second->GetPixel(7, 0), first->GetPixel(7, 0));  // not upside down
    Get(painter, 2);                                           // another recipe's version is painted afresh
    EXPECT_EQ(painter.painted, 2);
}

// A cached file that is not the picture asked for is painted again and stored over.
TEST(PictureCache, SpoiledFilesArePaintedAgain) {
    // A valid PNG of 8 by 4 pixels, 128 bytes of colour, so nothing but its height gives it away.
    Image wrongSize{kSide, kSide / 2, std::vector<uint8_t>(kSide * kSide / 2 * 4, 200)};
    const std::vector<uint8_t> png = EncodePng(wrongSize);
    const struct {
        const char* what;
        std::string bytes;
    } spoiled[] = {
        {"empty", ""},
        {"not a picture", "hello"},
        {"of another size", std::string(png.begin(), png.end())},
        {"cut short", std::string(png.begin(), png.begin() + static_cast<long>(png.size() / 2))},
    };
    for (const auto& s : spoiled) {
        SCOPED_TRACE(s.what);
        GameTestEnvironment env;
        Painter painter;
        Get(painter);
        // The name and version make up the file name. Under another name the spoiled bytes would
        // not be read and the count would stay at 1.
        WriteFile(picture_cache::Folder() / "Test.v1.png", s.bytes);
        auto again = Get(painter);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->width(), kSide);
        EXPECT_EQ(again->height(), kSide);
        // The count goes from 1 to 2 with the repainting and must stay there; a third painting
        // would mean that the new picture was not stored.
        Get(painter);
        EXPECT_EQ(painter.painted, 2);  // stored over the spoiled file
    }
}

TEST(PictureCache, AFolderThatCannotBeWrittenStillGivesThePicture) {
    GameTestEnvironment env;
    // A plain file in the folder's place makes writing into it fail without touching any
    // permissions.
    WriteFile(picture_cache::Folder(), "a file where the folder should be");
    LogCapture log;
    Painter painter;
    auto picture = Get(painter);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), kSide);
    EXPECT_TRUE(log.Contains("picture Test: not cached"));
}

// The scenes' pictures come back from the cache as painted, still tiling.
TEST(PictureCache, SceneryPicturesComeBackFromTheCacheAsPainted) {
    GameTestEnvironment env;
    for (const char* name : {"FloorTiles", "Hazard"}) {
        SCOPED_TRACE(name);
        auto painted = scenery_textures::Painted(name);
        ASSERT_TRUE(painted);
        scenery_textures::FromCache(name);  // paints and stores
        auto kept = scenery_textures::FromCache(name);
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->image().rgba, painted->image().rgba);
        // A PNG's pixels carry no wrap mode, so it has to be set again on a picture read from the
        // cache.
        EXPECT_EQ(kept->wrapMode, TextureWrap::Repeat);
    }
    // An unknown name gives a null picture, not an exception or a blank one.
    EXPECT_FALSE(scenery_textures::FromCache("NoSuchPicture"));
}
