// Slot pictures: drawn after every save when a renderer exists, written inside the data folder,
// skipped quietly headless, and read back only when they are pictures of the slot's size.
#include <fstream>

#include "engine/render/icon_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/png.h"
#include "engine/ui/image.h"
#include "game/core/connection_point.h"
#include "game/garage/garage_fixture.h"
#include "game/garage/screenshot_helper.h"
#include "game/progression/prize_sprites.h"

using namespace game;

namespace {

// Draws a plain square of the size asked, and counts what it was given.
class FlatRenderer : public engine::IconRenderer {
public:
    std::optional<engine::Image> Render(const std::vector<engine::IconPart>& parts, int size) override {
        ++calls;
        lastParts = parts.size();
        lastTriangles = 0;
        for (const auto& p : parts) lastTriangles += p.mesh ? p.mesh->triangleCount() : 0;
        engine::Image image;
        image.width = image.height = size;
        image.rgba.assign(static_cast<size_t>(size) * size * 4, 200);
        return image;
    }
    int calls = 0;
    size_t lastParts = 0;
    size_t lastTriangles = 0;
};

class SlotPicturesTest : public GarageFixture {
protected:
    void TearDown() override {
        engine::IconRenderer::SetCurrent(nullptr);
        GarageFixture::TearDown();
    }
    void Start() {
        Named();
        WriteVehicle(MenuUI::StarterVehicle());
        StartGarage();
    }
    std::string SpriteOfSlot(int slot) {
        return Find("Canvas/PanelGarage/ButtonPlace_" + std::to_string(slot) + "/iconGarage")
            ->GetComponent<engine::ui::Image>()
            ->sprite;
    }
    void Save() {
        ASSERT_TRUE(driver->Click("ButtonPlay"));  // play checks and saves the vehicle
        world->RunSeconds(3.0f);                   // the save, then the pictures read a second later
    }
};

}  // namespace

TEST_F(SlotPicturesTest, PicturesLieInsideTheDataFolder) {
    for (int slot = 0; slot < 3; ++slot) {
        const std::filesystem::path p = ScreenshotHelper::PicturePath(slot);
        EXPECT_EQ(p.parent_path(), dataDir);
        EXPECT_EQ(p.filename(), "camScreen" + std::to_string(slot));
    }
}

TEST_F(SlotPicturesTest, HeadlessSavesDrawNothingAndSlotsShowTheEmptyGarage) {
    Start();
    engine::LogCapture capture;
    Save();
    EXPECT_FALSE(std::filesystem::exists(ScreenshotHelper::PicturePath(0)));
    EXPECT_FALSE(capture.Contains("Снимок")) << "headless skips the picture without a word";
    for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(SpriteOfSlot(slot), PrizeSprites::kEmptyGarage);
}

TEST_F(SlotPicturesTest, ASaveDrawsTheVehicleIntoTheCurrentSlotsPicture) {
    FlatRenderer renderer;
    engine::IconRenderer::SetCurrent(&renderer);
    Start();
    Save();
    EXPECT_EQ(renderer.calls, 1);
    // The cabin, the merged blocks and the parts that turn on their own: every block's mesh.
    size_t blockTriangles = 0;
    for (const auto& entry : vehicle().blocks().blocks())
        if (auto* cp = entry ? entry->GetComponent<ConnectionPoint>() : nullptr)
            for (const auto& r : cp->meshRenderer)
                if (r && r->mesh()) blockTriangles += r->mesh()->triangleCount();
    EXPECT_EQ(vehicle().blocks().count(), 9u);
    EXPECT_GE(renderer.lastParts, 3u);
    EXPECT_GE(renderer.lastTriangles, blockTriangles) << "the cabin and the eight blocks";
    auto picture = engine::ReadPngFile(ScreenshotHelper::PicturePath(0));
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 250);
    EXPECT_EQ(picture->height, 215);
    EXPECT_EQ(SpriteOfSlot(0), ScreenshotHelper::SpriteName(0));
    EXPECT_EQ(SpriteOfSlot(1), PrizeSprites::kEmptyGarage);
}

TEST_F(SlotPicturesTest, OnlyPicturesOfTheSlotSizeAreShown) {
    engine::Image wrong{100, 100, std::vector<uint8_t>(100 * 100 * 4, 9)};
    ASSERT_TRUE(engine::WritePngFile(ScreenshotHelper::PicturePath(1), wrong));
    // A header that claims the slot size over a body cut short.
    std::vector<uint8_t> bytes =
        engine::EncodePng(engine::Image{250, 215, std::vector<uint8_t>(250 * 215 * 4, 1)});
    bytes.resize(60);
    std::ofstream(ScreenshotHelper::PicturePath(2), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    engine::Image right{250, 215, std::vector<uint8_t>(250 * 215 * 4, 9)};
    ASSERT_TRUE(engine::WritePngFile(ScreenshotHelper::PicturePath(0), right));
    Start();
    world->RunSeconds(1.0f);
    EXPECT_EQ(SpriteOfSlot(0), ScreenshotHelper::SpriteName(0));
    EXPECT_EQ(SpriteOfSlot(1), PrizeSprites::kEmptyGarage);
    EXPECT_EQ(SpriteOfSlot(2), PrizeSprites::kEmptyGarage);
}
