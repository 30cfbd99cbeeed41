/*
 * Checks how a localization XML document becomes a table of texts for one language, and how a
 * lookup then answers in the language currently set. The parsing tests hand small documents built
 * by Doc straight to Parse, while the last two tests rely on the game's own table. The chosen
 * language is state shared by the whole process, so the fixture resets it around each test.
 */
#include "game/menu/localization_text.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/resources.h"

namespace {

// The keys go in unescaped, so a caller wanting a readable document must pass well-formed markup.
std::string Doc(const std::string& keys) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Localization><Texts>" + keys +
           "</Texts></Localization>";
}

class LocalizationTextTest : public ::testing::Test {
protected:
    // The lookup test expects to start at "English", so a language set by an earlier test must not
    // carry over.
    void SetUp() override { LocalizationText::Reset(); }
    void TearDown() override { LocalizationText::Reset(); }
};

}  // namespace

TEST_F(LocalizationTextTest, ReadsTheTextsOfOneLanguageWithTheirFallbacks) {
    const std::string xml =
        Doc("<TextKey name=\"btn_play\"><EN>Play</EN><RU>Играть</RU></TextKey>"
            "<TextKey name=\"empty\"><EN></EN></TextKey>"
            "<TextKey name=\"twice\"><EN>one</EN></TextKey><TextKey name=\"twice\"><EN>two</EN></TextKey>"
            "<TextKey name=\"onlyRu\"><RU>только</RU></TextKey>"
            "<Other name=\"ignored\"><EN>x</EN></Other>"
            "<TextKey name=\"mixed\"><EN>a<b>b</b><![CDATA[<c>]]></EN></TextKey>");
    const auto en = LocalizationText::Parse(xml, "EN");
    EXPECT_EQ(en.at("btn_play"), "Play");
    // An empty element still makes an entry, with a placeholder as its text; a key without an
    // element for the language, like onlyRu, makes none.
    EXPECT_EQ(en.at("empty"), "No Text for empty found");
    // The message replaces both texts, so neither "one" nor "two" wins.
    EXPECT_EQ(en.at("twice"), "twice has been found multiple times in the XML allowed only once!");
    EXPECT_EQ(en.count("onlyRu"), 0u);
    EXPECT_EQ(en.count("ignored"), 0u);
    EXPECT_EQ(en.at("mixed"), "ab<c>");  // inner text of every child
    EXPECT_EQ(LocalizationText::Parse(xml, "RU").at("btn_play"), "Играть");
}

TEST_F(LocalizationTextTest, DamagedOrOversizedInputGivesAnEmptyTableWithAReason) {
    struct Case {
        const char* what;
        std::string xml;
    };
    std::string manyKeys;
    // The <= gives kMaxKeys + 1 elements, one past the limit. They share one name, so the limit
    // has to count elements, not distinct keys.
    for (size_t i = 0; i <= LocalizationText::kMaxKeys; ++i) manyKeys += "<TextKey name=\"k\"/>";
    const Case cases[] = {
        {"not XML", "<Localization><Texts><TextKey name=\"a\"><EN>x</EN>"},
        {"no list", "<?xml version=\"1.0\"?><Localization/>"},
        {"empty", ""},
        {"too many keys", Doc(manyKeys)},
        {"too large", std::string(LocalizationText::kMaxFileBytes + 1, ' ')},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_TRUE(LocalizationText::Parse(c.xml, "EN", &error).empty()) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    // Over-long keys are skipped, over-long texts cut.
    const std::string longKey(LocalizationText::kMaxKeyBytes + 1, 'k');
    const std::string longText(LocalizationText::kMaxTextBytes + 10, 't');
    // Both entries share a document to show that skipping the first does not cost the second.
    const auto table = LocalizationText::Parse(
        Doc("<TextKey name=\"" + longKey + "\"><EN>x</EN></TextKey><TextKey name=\"t\"><EN>" + longText +
            "</EN></TextKey>"),
        "EN");
    EXPECT_EQ(table.count(longKey), 0u);
    EXPECT_EQ(table.at("t").size(), LocalizationText::kMaxTextBytes);
}

TEST_F(LocalizationTextTest, LooksUpTheGameTableInTheCurrentLanguage) {
    EXPECT_EQ(LocalizationText::GetLanguage(), "English");  // matches no table language yet
    EXPECT_EQ(LocalizationText::GetText("btn_play"), "btn_play[English] No Text defined");
    LocalizationText::SetLanguage("EN");
    EXPECT_EQ(LocalizationText::GetText("btn_play"), "Play");
    EXPECT_EQ(LocalizationText::GetText("textParameter_max_mass"), "Carrying capacity");
    EXPECT_EQ(LocalizationText::GetText("no_such_key"), "no_such_key[EN] No Text defined");
    // A new language applies from the next lookup, with no Reset between.
    LocalizationText::SetLanguage("RU");
    EXPECT_EQ(LocalizationText::GetText("btn_play"), "Играть");
}

TEST_F(LocalizationTextTest, TheGameTableHasEveryKeyInEveryLanguage) {
    auto xml = engine::Resources::LoadText(LocalizationText::kAssetPath);
    ASSERT_TRUE(xml);
    const auto english = LocalizationText::Parse(*xml, "EN");
    ASSERT_FALSE(english.empty());
    for (const char* language : {"RU", "JP"}) {
        const auto table = LocalizationText::Parse(*xml, language);
        for (const auto& [key, text] : english) {
            auto it = table.find(key);
            ASSERT_NE(it, table.end()) << language << " " << key;
            // Parse fills an empty translation with this placeholder, so finding the key does not
            // prove it was translated.
            EXPECT_NE(it->second, "No Text for " + key + " found") << language;
            EXPECT_EQ(it->second.find("has been found multiple times"), std::string::npos)
                << language << " " << key;
        }
        // Every English key was found above, so equal sizes mean the language has no extra keys.
        EXPECT_EQ(table.size(), english.size()) << language;
    }
}
