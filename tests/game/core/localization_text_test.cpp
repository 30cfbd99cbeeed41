/*
 * Checks how texts are parsed from XML, kept within bounds and looked up by key. Parse works on a
 * string and returns the table of one language, or an empty table and a reason; SetLanguage reads
 * the game's file through the resource root, and GetText answers from the current table. Language
 * and table are process-wide, so the fixture resets them around each test. A missing text is no
 * failure but a readable fallback string, which the tests compare word for word.
 */
#include "game/core/localization_text.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/resources.h"

using namespace game;

namespace {

// The keys go in unescaped, so a caller can also pass broken markup and get a broken document.
std::string Doc(const std::string& keys) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Localization><Texts>" + keys +
           "</Texts></Localization>";
}

class LocalizationTextTest : public ::testing::Test {
protected:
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
    EXPECT_EQ(en.at("empty"), "No Text for empty found");
    EXPECT_EQ(en.at("twice"), "twice has been found multiple times in the XML allowed only once!");
    // A key without the language's element is left out of the table, whereas an empty element, as
    // above, is kept with a notice as its text.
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
    // The loop runs one past the limit. The name is the same each time, so the limit counts
    // elements rather than distinct keys.
    for (size_t i = 0; i <= LocalizationText::kMaxKeys; ++i) manyKeys += "<TextKey name=\"k\"/>";
    const Case cases[] = {
        {"not XML", "<Localization><Texts><TextKey name=\"a\"><EN>x</EN>"},
        {"no list", "<?xml version=\"1.0\"?><Localization/>"},
        {"empty", ""},
        {"too many keys", Doc(manyKeys)},
        {"too large", std::string(LocalizationText::kMaxFileBytes + 1, ' ')},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a reason left by the previous one cannot satisfy the check.
        std::string error;
        EXPECT_TRUE(LocalizationText::Parse(c.xml, "EN", &error).empty()) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    // Over-long keys are skipped, over-long texts cut.
    const std::string longKey(LocalizationText::kMaxKeyBytes + 1, 'k');
    const std::string longText(LocalizationText::kMaxTextBytes + 10, 't');
    const auto table = LocalizationText::Parse(
        Doc("<TextKey name=\"" + longKey + "\"><EN>x</EN></TextKey><TextKey name=\"t\"><EN>" + longText +
            "</EN></TextKey>"),
        "EN");
    EXPECT_EQ(table.count(longKey), 0u);
    // The letter takes one byte, so the cut falls exactly on the limit.
    EXPECT_EQ(table.at("t").size(), LocalizationText::kMaxTextBytes);
}

// Elements nested past any text's need are refused before they are walked; markup at a
// sane depth still reads.
TEST_F(LocalizationTextTest, DeepNestingIsRefusedWithoutRunningOutOfStack) {
    // Depth 2 gives x inside two b elements. Opening and closing tags are gathered apart and
    // joined around it.
    auto nested = [](size_t depth) {
        std::string open, close;
        for (size_t i = 0; i < depth; ++i) {
            open += "<b>";
            close += "</b>";
        }
        return Doc("<TextKey name=\"deep\"><EN>" + open + "x" + close + "</EN></TextKey>");
    };
    // One depth is far beyond the limit and the other just over it: four outer levels plus
    // kMaxDepth - 3 make kMaxDepth + 1.
    for (size_t depth : {size_t{100000}, LocalizationText::kMaxDepth - 3}) {
        std::string error;
        EXPECT_TRUE(LocalizationText::Parse(nested(depth), "EN", &error).empty()) << depth;
        EXPECT_NE(error.find("nested deeper than"), std::string::npos) << error;
    }
    // The root, the list, the key and the language take four levels; the rest is markup.
    const auto table = LocalizationText::Parse(nested(LocalizationText::kMaxDepth - 4), "EN");
    EXPECT_EQ(table.at("deep"), "x");
}

// An unreadable table is read once per language: lookups show their fallback without
// parsing the file again, and the log holds one line about it.
TEST_F(LocalizationTextTest, AnUnreadableTableIsReadAndLoggedOncePerLanguage) {
    const auto root = std::filesystem::temp_directory_path() / ("bb-lang-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Language");
    // The TextKey element is left open, so the closing Texts tag does not match and the document
    // cannot be parsed. The unnamed stream closes at the end of the statement, before the file is
    // read.
    std::ofstream(root / "Language" / "LocalizationText.xml")
        << Doc("<TextKey name=\"btn_play\"><EN>Play</EN>");
    // Remembered so that the tests after this one find the assets again.
    const std::filesystem::path assets = engine::Resources::Root();
    engine::Resources::SetRoot(root);
    {
        engine::LogCapture log;
        LocalizationText::SetLanguage("EN");
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(LocalizationText::GetText("btn_play"), "btn_play[EN] No Text defined");
        // One language change and three lookups leave one line, so the failed read is remembered
        // and not tried again.
        EXPECT_EQ(log.Count("Таблица текстов не прочитана"), 1u);
        LocalizationText::SetLanguage("RU");  // another language reads it again
        // The count runs on from before: one line for EN and one for RU.
        EXPECT_EQ(log.Count("Таблица текстов не прочитана"), 2u);
    }
    engine::Resources::SetRoot(assets);
    std::filesystem::remove_all(root);
}

TEST_F(LocalizationTextTest, LooksUpTheGameTableInTheCurrentLanguage) {
    // This is the language that Reset leaves behind.
    EXPECT_EQ(LocalizationText::GetLanguage(), "English");  // matches no table language yet
    EXPECT_EQ(LocalizationText::GetText("btn_play"), "btn_play[English] No Text defined");
    LocalizationText::SetLanguage("EN");
    EXPECT_EQ(LocalizationText::GetText("btn_play"), "Play");
    EXPECT_EQ(LocalizationText::GetText("textParameter_max_mass"), "Carrying capacity");
    EXPECT_EQ(LocalizationText::GetText("no_such_key"), "no_such_key[EN] No Text defined");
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
            // A text that is empty or given twice still has an entry, with a notice in place of
            // the text, so finding the key is not enough.
            EXPECT_NE(it->second, "No Text for " + key + " found") << language;
            EXPECT_EQ(it->second.find("has been found multiple times"), std::string::npos)
                << language << " " << key;
        }
        // Since the English keys were all found, equal sizes also rule out extra keys in the other
        // language.
        EXPECT_EQ(table.size(), english.size()) << language;
    }
}
