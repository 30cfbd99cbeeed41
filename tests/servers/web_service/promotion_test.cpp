// The banner's campaigns: the number, the promoted game and the picture per line.
#include <gtest/gtest.h>

#include <fstream>

#include "web_fixture.h"

using namespace servers;
using namespace servers::testing;

namespace {

// Campaign files are written to a temporary folder, loaded with Campaigns::Load and either handed
// to a running service or expected to fail. The service then answers by line number: which
// campaign is current, which game it promotes and what picture to show. A line without a campaign
// is a normal answer, while a malformed line number is an error. The second half feeds the loader
// files that each break a rule, and needs no service.
const std::string kAds = "/myAds/sendClickAds.php";
// The eight bytes of the PNG signature, then plain text. A load that accepts this looks at the
// signature and does not decode the image.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "picture";

// Binary mode keeps the line-ending bytes in the signature unchanged on every platform. The
// temporary stream closes at the end of the statement, so the file is complete before anyone reads
// it.
void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class Promotion : public WebBackendTest {};

TEST_P(Promotion, ServesTheCurrentCampaignOfEachLine) {
    // Written beside campaigns.json because the campaign names its banner without a folder.
    Write(folder_.path() / "racer_ru.png", kPng);
    Write(
        folder_.path() / "campaigns.json",
        R"({"campaigns": [{"line": 1, "number": 4, "game": "com.maker.racer", "store": "https://store.example/racer",
              "banner": "racer_ru.png"}]})");
    std::string error;
    auto campaigns = Campaigns::Load((folder_.path() / "campaigns.json").string(), error);
    ASSERT_TRUE(campaigns) << error;
    // The campaigns are moved into the service, so the loaded value must not be used after this.
    RunningWeb web(DatabaseUrl(), files_, clock_, std::move(*campaigns));
    WebClient client(web.base(), files_.cert());

    EXPECT_EQ(client.Post(kAds, {{"command", "checkNewAds"}, {"numberLine", "1"}}).body, "4");
    EXPECT_EQ(client.Post(kAds, {{"command", "checkLinkGame"}, {"numberLine", "1"}}).body, "com.maker.racer");
    // The picture is asked for by line number, not by its file name, and must come back byte for
    // byte.
    EXPECT_EQ(client.Get("/myAds/AdsBaner_1.png").body, kPng);
    // A line without a campaign: number 0, no game, no picture.
    EXPECT_EQ(client.Post(kAds, {{"command", "checkNewAds"}, {"numberLine", "0"}}).body, "0");
    EXPECT_EQ(client.Post(kAds, {{"command", "checkLinkGame"}, {"numberLine", "0"}}).body, "");
    // Only the exact form of a line with a campaign is served. 0001 would read as 1, which has a
    // picture, and is still refused.
    for (const char* path :
         {"/myAds/AdsBaner_0.png", "/myAds/AdsBaner_.png", "/myAds/AdsBaner_1.png.bak",
          "/myAds/AdsBaner_../campaigns.json", "/myAds/AdsBaner_-1.png", "/myAds/AdsBaner_0001.png"})
        EXPECT_EQ(client.Get(path).status, 404) << path;
    EXPECT_EQ(client.Post(kAds, {{"command", "checkNewAds"}, {"numberLine", "one"}}).status, 400);
}

TEST(Campaigns, RefusesFilesThatBreakTheRules) {
    TempFolder folder("bb-campaigns");
    Write(folder.path() / "ok.png", kPng);
    Write(folder.path() / "not.png", "GIF89a");
    // Starts with a good signature so that size is the only fault: the 15 bytes of kPng put it
    // over the limit.
    Write(folder.path() / "big.png", kPng + std::string(Campaigns::kMaxBannerBytes, 'x'));
    // Each entry breaks one rule and is otherwise valid. Number 0 is refused because the service
    // answers 0 for a line without a campaign, and two campaigns on one line would leave no single
    // current one.
    const char* bad[] = {
        R"({"campaigns": [{"line": 0, "number": 1, "game": "https://evil.example", "banner": "ok.png"}]})",
        R"({"campaigns": [{"line": 0, "number": 1, "game": "com.maker.x", "banner": "not.png"}]})",
        R"({"campaigns": [{"line": 0, "number": 1, "game": "com.maker.x", "banner": "big.png"}]})",
        R"({"campaigns": [{"line": 0, "number": 1, "game": "com.maker.x", "banner": "absent.png"}]})",
        R"({"campaigns": [{"line": 10, "number": 1, "game": "com.maker.x", "banner": "ok.png"}]})",
        R"({"campaigns": [{"line": 0, "number": 0, "game": "com.maker.x", "banner": "ok.png"}]})",
        R"({"campaigns": [{"line": 0, "number": 1, "game": "com.maker.x", "banner": "ok.png", "store": "javascript:x"}]})",
        R"({"campaigns": [{"line": 0, "number": 1, "game": "com.maker.x", "banner": "ok.png"},
                          {"line": 0, "number": 2, "game": "com.maker.y", "banner": "ok.png"}]})",
        R"({"campaign": []})",
        "not json",
    };
    for (const char* text : bad) {
        Write(folder.path() / "c.json", text);
        std::string error;
        EXPECT_FALSE(Campaigns::Load((folder.path() / "c.json").string(), error)) << text;
        // The string is new in each round, so a message left over from an earlier file cannot pass
        // this.
        EXPECT_FALSE(error.empty());
    }
    for (const char* id : {"com.maker.racer", "org.Game_2"})
        EXPECT_TRUE(Campaigns::IsGameIdentifier(id)) << id;
    // An identifier needs at least two parts, none empty and none starting with a digit.
    // Characters of a path or query are refused too.
    for (const char* id : {"", "racer", "com..x", ".com.x", "com.x.", "com.2x", "com.x/y", "com.x?id=1"})
        EXPECT_FALSE(Campaigns::IsGameIdentifier(id)) << id;
}

INSTANTIATE_TEST_SUITE_P(Backends, Promotion, ::testing::Values("sqlite"), BackendName);

}  // namespace
