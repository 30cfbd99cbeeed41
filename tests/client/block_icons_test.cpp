// Block icons drawn offscreen through GL, cached in the data folder and redrawn when the
// block's file changes.
#include "game/garage/block_icons.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/app/sdl/sdl_frontend.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/platform/platform.h"
#include "engine/render/gl/gl_icon_renderer.h"
#include "engine/ui/sprites.h"
#include "game/core/block_catalog.h"

using namespace engine;
namespace fs = std::filesystem;

using namespace game;

namespace {

// Counts how often the real renderer is asked to draw.
class CountingRenderer : public IconRenderer {
public:
    // Holds only a reference, so the wrapped renderer has to outlive this one; TearDown therefore
    // resets counting before gl.
    explicit CountingRenderer(IconRenderer& inner) : inner_(inner) {}
    std::optional<Image> Render(const std::vector<IconPart>& parts, int size) override {
        ++calls;
        return inner_.Render(parts, size);
    }
    int calls = 0;

private:
    IconRenderer& inner_;
};

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteAll(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// Gives each test its own asset tree, data folder and GL context. TearDown also runs after a
// skipped SetUp, so it has to cope with gl and counting still being null.
class BlockIconsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a value already set in the environment. The variable has to be
        // in place before Init makes the context.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        std::string pattern = (fs::temp_directory_path() / "bb-icons-XXXXXX").string();
        // mkdtemp writes the real name over the X's inside the string, so pattern must be writable
        // and is the folder's path only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // A small catalogue of our own, so a test can change a block's file.
        assets = dir / "assets";
        fs::create_directories(assets / "blocks");
        fs::copy(BB_SOURCE_DIR "/assets/Materials", assets / "Materials", fs::copy_options::recursive);
        // Just two blocks, which is where the counts of 2 in the tests come from.
        for (const char* name : {"Block_x1", "Wheel_ordinary"})
            fs::copy_file(fs::path(BB_SOURCE_DIR "/assets/blocks") / (std::string(name) + ".json"),
                          assets / "blocks" / (std::string(name) + ".json"));
        Resources::SetRoot(assets);
        BlockCatalog::ClearCache();
        PlatformOptions po;
        // The icon cache lands under the temporary folder, so a test begins with nothing cached.
        po.dataDir = dir / "data";
        Platform::Configure(po);
        ui::Sprites::Clear();

        FrontendOptions o;
        o.offscreen = true;
        o.width = 64;
        o.height = 64;
        if (!frontend.Init(o)) GTEST_SKIP() << "no OpenGL context can be made on this machine";
        gl = GlIconRenderer::Create();
        ASSERT_NE(gl, nullptr);
        counting = std::make_unique<CountingRenderer>(*gl);
    }
    void TearDown() override {
        // The order matters: counting refers to gl, and gl was created in the context that
        // frontend shuts down.
        counting.reset();
        gl.reset();
        frontend.Shutdown();
        ui::Sprites::Clear();
        BlockCatalog::ClearCache();
        // The resource root and the platform options outlast the fixture, so they are put back for
        // tests that run later in the same process.
        Resources::SetRoot(BB_SOURCE_DIR "/assets");
        Platform::Configure({});
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // A fresh start: empty sprite registry, the same data folder.
    BlockIcons::Report Start() {
        // Emptying the registry means that a sprite found afterwards came from this Build. The
        // catalogue is not cleared here; the test that edits an already loaded block file does
        // that itself.
        ui::Sprites::Clear();
        return BlockIcons::Build(counting.get());
    }
    // Returns a copy, which stays valid when the next Start() clears the registry. A missing
    // sprite gives an empty vector, so a comparison with a saved icon fails instead of reading
    // through null.
    static std::vector<uint8_t> Pixels(const std::string& block) {
        const ui::Sprite* s = ui::Sprites::Get(BlockIcons::SpriteName(block));
        return s ? s->rgba : std::vector<uint8_t>{};
    }

    fs::path dir, assets;
    SdlFrontend frontend;
    std::unique_ptr<GlIconRenderer> gl;
    std::unique_ptr<CountingRenderer> counting;
};

// Share of covered pixels, and whether the covered ones vary in shade (lit faces).
struct Coverage {
    double covered = 0;
    int shadeRange = 0;
};
Coverage CoverageOf(const std::vector<uint8_t>& rgba) {
    long n = 0;
    int lo = 255, hi = 0;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        // Pixels with alpha below 200 count as uncovered, so half-transparent edges do not widen
        // the shade range.
        if (rgba[i + 3] < 200) continue;
        ++n;
        int l = (rgba[i] + rgba[i + 1] + rgba[i + 2]) / 3;
        lo = std::min(lo, l);
        hi = std::max(hi, l);
    }
    // With no covered pixel lo and hi keep 255 and 0, and hi - lo would be -255; 0 is returned
    // instead.
    return {static_cast<double>(n) / static_cast<double>(rgba.size() / 4), n ? hi - lo : 0};
}

// Alpha counts as a channel here. A pixel that is off by 10 in all four channels sums to 40 and is
// taken as equal; 41 is a difference. An empty icon gives 0, which fails the callers' lower
// bounds.
long DifferingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    long d = 0;
    for (size_t i = 0; i + 3 < std::min(a.size(), b.size()); i += 4) {
        int sum = 0;
        for (size_t c = 0; c < 4; ++c) sum += std::abs(a[i + c] - b[i + c]);
        d += sum > 40;
    }
    return d;
}

}  // namespace

TEST_F(BlockIconsTest, DrawsEachBlockOnceThenReusesTheCacheUntilItsFileChanges) {
    constexpr int N = BlockIcons::kIconSize;
    BlockIcons::Report first = Start();
    EXPECT_EQ(first.rendered, 2);
    EXPECT_EQ(first.failed, 0);
    EXPECT_EQ(counting->calls, 2);

    const ui::Sprite* frame = ui::Sprites::Get("BlockIcon/Block_x1");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->width, N);
    EXPECT_EQ(frame->height, N);
    const std::vector<uint8_t> frameIcon = Pixels("Block_x1"), wheelIcon = Pixels("Wheel_ordinary");
    ASSERT_EQ(wheelIcon.size(), static_cast<size_t>(N * N * 4));
    for (const auto* icon : {&frameIcon, &wheelIcon}) {
        Coverage c = CoverageOf(*icon);
        EXPECT_GT(c.covered, 0.15) << "the block fills a good part of its icon";
        EXPECT_LT(c.covered, 0.95) << "with a transparent background around it";
        EXPECT_GT(c.shadeRange, 20) << "faces are lit differently";
        EXPECT_EQ((*icon)[3], 0) << "top-left corner is transparent";
    }
    EXPECT_GT(DifferingPixels(frameIcon, wheelIcon), N * N / 10);
    EXPECT_TRUE(fs::exists(BlockIcons::CacheFolder() / "Block_x1.png"));

    // Second start: pictures from the data folder, nothing drawn.
    BlockIcons::Report second = Start();
    EXPECT_EQ(second.reused, 2);
    EXPECT_EQ(second.rendered, 0);
    // The counter runs on across starts, so an unchanged total of 2 shows that the second start
    // drew nothing.
    EXPECT_EQ(counting->calls, 2);
    EXPECT_EQ(Pixels("Block_x1"), frameIcon);
    EXPECT_EQ(Pixels("Wheel_ordinary"), wheelIcon);

    // The frame's file changes (another material): only it is drawn again, and differently.
    const fs::path file = assets / "blocks" / "Block_x1.json";
    std::string text = ReadAll(file);
    const size_t at = text.find("\"Metal_grey\"");
    ASSERT_NE(at, std::string::npos);
    // 12 is the length of the search text: 10 characters of the name and its 2 quotes. Only the
    // first occurrence is replaced.
    WriteAll(file, text.replace(at, 12, "\"Paint_red\""));
    BlockCatalog::ClearCache();
    BlockIcons::Report third = Start();
    EXPECT_EQ(third.rendered, 1);
    EXPECT_EQ(third.reused, 1);
    EXPECT_EQ(counting->calls, 3);
    EXPECT_GT(DifferingPixels(Pixels("Block_x1"), frameIcon), N * N / 10);
    EXPECT_EQ(Pixels("Wheel_ordinary"), wheelIcon);

    // And the redrawn picture is what the next start reuses.
    const std::vector<uint8_t> redFrame = Pixels("Block_x1");
    EXPECT_EQ(Start().reused, 2);
    EXPECT_EQ(Pixels("Block_x1"), redFrame);
}

TEST_F(BlockIconsTest, DamagedCacheIsRedrawnAndABrokenBlockLeavesTheOthers) {
    ASSERT_EQ(Start().rendered, 2);
    // A cut-short picture beside a matching digest, and a block file that does not parse.
    WriteAll(BlockIcons::CacheFolder() / "Block_x1.png", "\x89PNG\r\n");
    WriteAll(assets / "blocks" / "Broken.json", "{\"name\": \"Broken\", ");
    LogCapture log;
    BlockIcons::Report r = Start();
    // Block_x1 is redrawn because its picture is unreadable although the digest matches,
    // Wheel_ordinary is reused, and Broken fails alone.
    EXPECT_EQ(r.rendered, 1);
    EXPECT_EQ(r.reused, 1);
    EXPECT_EQ(r.failed, 1);
    EXPECT_TRUE(log.Contains("block icon Broken"));
    EXPECT_EQ(ui::Sprites::Get("BlockIcon/Broken"), nullptr);
    EXPECT_NE(ui::Sprites::Get("BlockIcon/Block_x1"), nullptr);
    EXPECT_EQ(Start().reused, 2) << "the redrawn picture went back into the cache";
}

TEST_F(BlockIconsTest, ChangedMaterialFileRedrawsTheBlocksThatUseIt) {
    ASSERT_EQ(Start().rendered, 2);
    // Rubber is the wheel's alone.
    WriteAll(assets / "Materials" / "Rubber.json",
             "{ \"color\": [0.9, 0.8, 0.1, 1.0], \"smoothness\": 0.1 }");
    // The block files are untouched and the catalogue is not cleared, so the one redraw shows that
    // the reuse check covers the material file too.
    BlockIcons::Report r = Start();
    EXPECT_EQ(r.rendered, 1);
    EXPECT_EQ(r.reused, 1);
    EXPECT_TRUE(fs::exists(BlockIcons::CacheFolder() / "Wheel_ordinary.sha256"));
}

TEST_F(BlockIconsTest, HeadlessStartHasNoIcons) {
    BlockIcons::Report r = BlockIcons::Build(nullptr);
    EXPECT_EQ(r.rendered + r.reused + r.failed, 0);
    EXPECT_EQ(ui::Sprites::Get("BlockIcon/Block_x1"), nullptr);
    // The data folder is new for this test, so a cache folder could only come from this Build.
    EXPECT_FALSE(fs::exists(BlockIcons::CacheFolder()));
}
