// Options and the garage's languages, pressed as a player presses them.
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/core/localization_text.h"
#include "game/garage/garage_fixture.h"
#include "game/menu/localization.h"

using engine::PlayerPrefs;
using engine::RenderSettings;

namespace {

// Adds to the garage fixture what these tests share: a player who has answered the start
// questions, clicks by object path, a second visit on the same store and a snapshot of all
// captions. Tests put preferences in place, start the garage, click, and then compare the stored
// value with its effect on the engine.
class OptionsFixture : public GarageFixture {
protected:
    void TearDown() override {
        GarageFixture::TearDown();
        // Render settings and listener volume are static and outlive the world. Without these
        // resets a low resolution or a volume of 0.75 would carry over into the next test.
        RenderSettings::Reset();
        engine::AudioListener::SetVolume(1);
    }
    // Has to run before StartGarage, because it only writes preferences. The tests that click call
    // it first; the one that only reads captions after a first start does without it.
    void Answered() {
        Named();
        PlayerPrefs::SetInt("acceptedAds", 1);
        PlayerPrefs::SetInt("acceptedGDPR", 1);
    }
    // False means the click did not land, so callers wrap it in ASSERT_TRUE and do not go on
    // checking effects that never came about.
    bool Click(const std::string& path) { return driver->Click(Find(path)); }
    // Stands for the player's next visit: preferences and static engine settings stay, all objects
    // are new. The driver is dropped before the world it works on, and pointers taken earlier must
    // be looked up again.
    void Restart() {
        driver.reset();
        world.reset();
        StartGarage();
    }
    // Every text of the garage's UI, shown or hidden, by its object's path.
    std::map<std::string, std::string> AllTexts() {
        // The path is built from the text's own object upward by putting each parent in front,
        // which gives keys such as "Canvas/Product_Free/textMoneyFree". Full paths keep captions
        // with the same object name under different parents apart.
        std::map<std::string, std::string> texts;
        for (auto* t : world->FindObjectsOfType<engine::ui::Text>(true)) {
            std::string path = t->gameObject()->name();
            for (auto* p = t->transform()->parent(); p; p = p->parent())
                path = p->gameObject()->name() + "/" + path;
            // Two texts with an identical path share one entry, and the one visited last wins.
            texts[path] = t->text;
        }
        return texts;
    }
};

// The keys every garage and battle scene reads.
const char* const kListedKeys[] = {"btn_play",
                                   "textOptions",
                                   "textGraphics",
                                   "text_btn_low",
                                   "text_btn_medium",
                                   "text_btn_high",
                                   "textAudio",
                                   "textVolume",
                                   "textSound",
                                   "btn_change_lang",
                                   "text_btn_privacy_pol",
                                   "text_please_rate_us",
                                   "text_thank_you",
                                   "text_ok",
                                   "textParameter_Strength",
                                   "textParameter_power",
                                   "textParameter_energy",
                                   "textParameter_recovery",
                                   "textParameter_damage",
                                   "textParameter_fire_rate",
                                   "textParameter_consumption",
                                   "textParameter_max_mass",
                                   "TextSale",
                                   "textAchievements",
                                   "textDestroyed",
                                   "textDamage",
                                   "textShotDownBlocks",
                                   "text_btn_ok",
                                   "textAddSpace",
                                   "text_btn_add_space",
                                   "text_garage",
                                   "text_place",
                                   "text_vehicle_load",
                                   "text_type_game",
                                   "text_btn_back",
                                   "textRestriction",
                                   "textSelectServer",
                                   "text_btn_connect",
                                   "text_players",
                                   "text_servers",
                                   "textUpdateInfo",
                                   "text_btn_update",
                                   "text_free",
                                   "text_Placeholder",
                                   "text_btn_save",
                                   "textDay",
                                   "text_btn_receive",
                                   "text_load",
                                   "text_dayly_task",
                                   "text_dayly_task_getReward",
                                   "text_dayly_task_next_mission",
                                   "dayly_task_reward",
                                   "dayly_task_btn_get_reward",
                                   "text_dayly_task_0",
                                   "text_dayly_task_1",
                                   "text_dayly_task_2",
                                   "text_dayly_task_3",
                                   "text_dayly_task_4",
                                   "text_dayly_task_5",
                                   "text_dayly_task_6",
                                   "text_dayly_task_7",
                                   "text_dayly_task_8",
                                   "text_dayly_task_9",
                                   "text_open_box",
                                   "text_btn_resume",
                                   "text_btn_exit",
                                   "text_btn_toGarage",
                                   "text_watch_ads",
                                   "text_mission_successful",
                                   "text_mission_failed",
                                   "text_new_record",
                                   "text_record",
                                   "text_chat_enter_text",
                                   "text_btn_send",
                                   "text_connecting_to_server",
                                   "text_enemy_selection",
                                   "text_check_internet_connection",
                                   "text_failed_to_connect_to_server",
                                   "text_enemy",
                                   "text_button_auto_battle"};

// English words: Latin letters (symbols such as ✕ and numbers stay in every language).
bool HasLetters(const std::string& s) {
    // The unsigned type matters, since isalpha is undefined for negative values and UTF-8 bytes
    // above 127 may be negative as plain char. In the default C locale those bytes are not
    // letters, so "Играть" yields false and "Play" yields true.
    for (unsigned char c : s)
        if (std::isalpha(c)) return true;
    return false;
}

}  // namespace

TEST(TextTable, EveryKeyHasItsOwnTextInEveryLanguage) {
    // This test uses no fixture, so it has to point the resources at the assets itself.
    engine::Resources::SetRoot(BB_SOURCE_DIR "/assets");
    auto xml = engine::Resources::LoadText(LocalizationText::kAssetPath);
    ASSERT_TRUE(xml);
    std::string error;
    const auto en = LocalizationText::Parse(*xml, "EN", &error);
    ASSERT_TRUE(error.empty()) << error;
    // A failed expectation does not stop the loop, so one run names every absent key.
    for (const char* key : kListedKeys) EXPECT_TRUE(en.count(key)) << key;
    for (const char* lang : {"RU", "JP"}) {
        const auto table = LocalizationText::Parse(*xml, lang);
        // Equal size, together with finding every English key below, means that the key sets are
        // identical. A key present only in Russian or Japanese would fail here.
        EXPECT_EQ(table.size(), en.size()) << lang;
        for (const auto& [key, english] : en) {
            SCOPED_TRACE(std::string(lang) + " " + key);
            auto it = table.find(key);
            // The iterator is dereferenced below, so a missing key must end the test at this
            // point.
            ASSERT_NE(it, table.end());
            // A key can be in the table and still carry a message in place of a translation;
            // neither of these phrases may occur in a text.
            EXPECT_EQ(it->second.find("No Text for"), std::string::npos);
            EXPECT_EQ(it->second.find("multiple times"), std::string::npos);
            // Only "OK" and texts without words may read as in English.
            if (english != "OK" && HasLetters(english)) {
                EXPECT_NE(it->second, english);
            }
        }
    }
}

// "gameLang" holds 0 for English, 1 for Russian and 2 for Japanese. German stands for a language
// without a column in the table and falls back to 0.
TEST_F(OptionsFixture, FirstStartPicksTheDevicesLanguageWhenTheTableHasIt) {
    struct Case {
        const char* system;
        int lang;
        const char* play;
    };
    for (const Case c :
         {Case{"Russian", 1, "Играть"}, Case{"Japanese", 2, "プレイ"}, Case{"German", 0, "Play"}}) {
        SCOPED_TRACE(c.system);
        driver.reset();
        world.reset();
        // Each round needs an empty store, or the language chosen in the round before would
        // already be there and the start would not be a first one.
        PlayerPrefs::UseInMemory();
        // Copying the current options and replacing only the language keeps the other platform
        // settings of the fixture.
        engine::PlatformOptions options = engine::Platform::options();
        options.language = c.system;
        engine::Platform::Configure(options);
        StartGarage();
        EXPECT_EQ(PlayerPrefs::GetInt("gameLang"), c.lang);
        EXPECT_EQ(TextOf("text_btn_play"), c.play);
    }
}

// Starting from English, the three clicks go through 1 and 2 and back to 0, and the captions must
// follow at once without a restart.
TEST_F(OptionsFixture, TheLanguageButtonCyclesThroughAllThreeAndBackAndRewritesEveryCaption) {
    Answered();
    StartGarage();
    world->RunSeconds(2.1f);  // the free reward's counter is shown
    ASSERT_TRUE(Click("ButtonOptions"));
    // Taken only after the reward counter is filled and the options are open, so that later
    // snapshots differ from it by language and by nothing else.
    const auto english = AllTexts();
    struct Step {
        const char* name;
        const char* play;
        const char* free;
    };
    const Step steps[] = {
        {"Русский", "Играть", "Бесплатно 5"}, {"日本語", "プレイ", "無料 5"}, {"English", "Play", "Free 5"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(Click("ButtonChangeLang"));
        EXPECT_EQ(TextOf("textLanguage"), s.name);
        EXPECT_EQ(TextOf("text_btn_play"), s.play);
        EXPECT_EQ(TextOf("Canvas/Product_Free/textMoneyFree"), s.free);
        // In English the captions should equal the snapshot, so the check for changed texts would
        // fail; the comparison after the loop covers that step.
        if (std::string(s.name) == "English") continue;
        // Every caption with words changed language; none shows a fallback.
        for (const auto& [path, text] : AllTexts()) {
            EXPECT_EQ(text.find("No Text"), std::string::npos) << path;
            // This is the Chinese word for "free"; the Japanese caption has to read 無料.
            EXPECT_EQ(text.find("免费"), std::string::npos) << path;
            // Throws if the path is not in the English snapshot, so a caption that appears only
            // after a language change fails the test as well.
            const std::string before = english.at(path);
            // The frame rate reads "60 fps" in every language, as a unit.
            const bool unit = path.find("textFPS") != std::string::npos;
            // Left out are texts without Latin letters, "OK", the frame rate and the player's own
            // name, none of which has to change with the language.
            if (HasLetters(before) && before != "OK" && !unit &&
                path.find("textNamePlayer") == std::string::npos) {
                EXPECT_NE(text, before) << path;
            }
        }
    }
    // Comparing the whole maps checks the paths too, so after a full cycle no caption may be
    // missing, added or left in another language.
    EXPECT_EQ(AllTexts(), english);
    EXPECT_EQ(PlayerPrefs::GetInt("gameLang"), 0);
}

TEST_F(OptionsFixture, QualityLevelsSwitchPostProcessingShadowsAndResolutionFromTheNativeSize) {
    // Set before the first start, because that start stores the native width under "screenHor".
    engine::Screen::SetSize(1920, 1080);
    Answered();
    StartGarage();
    EXPECT_EQ(PlayerPrefs::GetInt("screenHor"), 1920);
    auto* sun = Find("Directional Light")->GetComponent<engine::Light>();
    struct Case {
        const char* button;
        bool post, shadows;
        int width, height;
    };
    // Low scales the native size by two thirds, 1920 x 1080 to 1280 x 720. High comes right after
    // it to show that the full size returns and is not derived from the reduced one. Medium
    // differs from high only in post-processing.
    const Case cases[] = {{"ButtonLow", false, false, 1280, 720},
                          {"ButtonHigh", true, true, 1920, 1080},
                          {"ButtonMedium", false, true, 1920, 1080}};
    ASSERT_TRUE(Click("ButtonOptions"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(Click(c.button));
        EXPECT_EQ(RenderSettings::postProcessing, c.post);
        EXPECT_EQ(RenderSettings::shadows, c.shadows);
        EXPECT_EQ(sun->shadows, c.shadows ? engine::LightShadows::Soft : engine::LightShadows::None);
        EXPECT_EQ(RenderSettings::resolutionWidth, c.width);
        EXPECT_EQ(RenderSettings::resolutionHeight, c.height);
        // The button just pressed is marked by the full green part of its image colour.
        EXPECT_EQ(Find(std::string("Canvas/PanelOptions/WindowOptions/") + c.button)
                      ->GetComponent<engine::ui::Image>()
                      ->color.g,
                  1.0f);
    }
    // Low again, then a visit on a window of another size: the size of the first start counts.
    ASSERT_TRUE(Click("ButtonLow"));
    // Two thirds of this window would be about 853 x 480. The expected 1280 x 720 can only come
    // from the size stored at the first start.
    engine::Screen::SetSize(1280, 720);
    Restart();
    EXPECT_EQ(RenderSettings::resolutionWidth, 1280);
    EXPECT_EQ(RenderSettings::resolutionHeight, 720);
    // 7 is none of the three levels, so the low settings applied before must stay in force.
    PlayerPrefs::SetInt("QualityGraphics", 7);  // an edited store: nothing changes
    Restart();
    EXPECT_EQ(RenderSettings::resolutionWidth, 1280);
    EXPECT_FALSE(RenderSettings::postProcessing);
}

TEST_F(OptionsFixture, VolumeAndMusicAreStoredAndAppliedOnTheNextVisit) {
    Answered();
    StartGarage();
    auto* music = Find("musicFon")->GetComponent<engine::AudioSource>();
    EXPECT_TRUE(music->isPlaying());
    ASSERT_TRUE(Click("ButtonOptions"));
    // The slider works in reverse: it stores its own value, 0.25, and the listener gets 1 - 0.25 =
    // 0.75.
    Find("SliderVolume")->GetComponent<engine::ui::Slider>()->SetValue(0.25f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volumeAudio"), 0.25f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.75f);
    ASSERT_TRUE(Click("ToggleSound"));  // music off
    // The stored flag is inverted as well: 1 means that the music is off and 0 that it plays.
    EXPECT_EQ(PlayerPrefs::GetInt("music"), 1);
    EXPECT_FALSE(music->isPlaying());

    // The listener's volume is static and would still be 0.75 after the restart. Setting it to 1
    // makes sure that the value checked next was applied from the store.
    engine::AudioListener::SetVolume(1);
    Restart();
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.75f);
    // Looked up again, because the pointer taken above belongs to the world that Restart
    // destroyed.
    EXPECT_FALSE(Find("musicFon")->GetComponent<engine::AudioSource>()->isPlaying());
    EXPECT_FLOAT_EQ(Find("SliderVolume")->GetComponent<engine::ui::Slider>()->value(), 0.25f);
    ASSERT_TRUE(Click("ButtonOptions"));
    ASSERT_TRUE(Click("ToggleSound"));
    EXPECT_EQ(PlayerPrefs::GetInt("music"), 0);
    EXPECT_TRUE(Find("musicFon")->GetComponent<engine::AudioSource>()->isPlaying());
}
