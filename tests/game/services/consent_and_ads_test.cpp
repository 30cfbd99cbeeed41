// The consent dialog and rewarded videos, pressed as a player presses them.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/animator.h"
#include "game/scenes/rewarded_ad_layout.h"
#include "game/services/ad_mediation.h"
#include "game/services/in_house_ad.h"
#include "game/services/rewarded_ad_receiver.h"
#include "services_fixture.h"

using engine::PlayerPrefs;

namespace {
// A little longer than the whole ad, so running the world for this long carries a video past its
// end and lets any reward arrive.
constexpr float kWatched = game::InHouseAd::kAdSeconds + 0.2f;
}

TEST_F(ServicesFixture, AFreshInstallationAsksAboutAdsAndShowsNoneUntilAnswered) {
    Named(false);
    StartGarage();
    EXPECT_TRUE(Active("PanelPrivacyPolicy"));
    EXPECT_TRUE(Active("FormAds"));
    EXPECT_FALSE(Active("FormGDPR"));
    // While the question is open the service must stay unstarted, which is why the press on the
    // free reward further down finds no video.
    EXPECT_FALSE(MobileAds::IsStarted());
    ASSERT_TRUE(Click("ButtonNotNowAds"));  // the card is modal: put off, the garage is free
    world->RunSeconds(2.1f);                // the free reward's counter is shown
    ASSERT_TRUE(Click("Product_Free"));
    // No video: the player is told so on screen, in the text table's words.
    EXPECT_EQ(Find("textNoVideo")->GetComponent<engine::ui::Animator>()->history().back(), "textNoVideo");
    EXPECT_EQ(TextOf("textNoVideo"), "No video to show right now: try again later");
    world->RunSeconds(kWatched);
    EXPECT_FALSE(Active("PanelAd"));
    // Checked only after a full video's time has passed, so a late payment would show. A request
    // that finds no video costs nothing either: the day's count stays at 5.
    EXPECT_EQ(PlayerPrefsSafe::GetInt("lb"), 0);
    EXPECT_EQ(PlayerPrefsSafe::GetInt("showAdsDay"), 5);
}

TEST_F(ServicesFixture, EachAdvertisingAnswerIsStoredAndStartsTheServiceAsAnsweredOrNot) {
    // One row for each button. acceptedAds records that the question was answered and userConsent
    // which answer was given: 1 for accept, 2 for decline, 0 for none. Declining still starts the
    // service, only with consent Denied.
    struct Case {
        const char* button;
        int acceptedAds, userConsent;
        ConsentStatus consent;
        bool started, privacyForm;
    };
    const Case cases[] = {
        {"ButtonAcceptAds", 1, 1, ConsentStatus::Accepted, true, true},
        {"ButtonDeclineAds", 1, 2, ConsentStatus::Denied, true, true},
        {"ButtonNotNowAds", 0, 0, ConsentStatus::Undefined, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Each row has to begin as a fresh installation, so the garage, the stored preferences and
        // the service's shared state are all renewed. Otherwise the last row, which expects 0 and
        // 0, would find the 1 and 2 stored by the row before it.
        driver.reset();
        world.reset();
        engine::PlayerPrefs::UseInMemory();
        MobileAds::Reset();
        Named(false);
        StartGarage();
        ASSERT_TRUE(Click(c.button));
        EXPECT_EQ(PlayerPrefs::GetInt("acceptedAds"), c.acceptedAds);
        EXPECT_EQ(PlayerPrefs::GetInt("userConsent"), c.userConsent);
        EXPECT_EQ(MobileAds::UserConsent(), c.consent);
        EXPECT_EQ(MobileAds::IsStarted(), c.started);
        EXPECT_EQ(Active("FormGDPR"), c.privacyForm);
        EXPECT_EQ(Active("PanelPrivacyPolicy"), c.privacyForm);  // "not now" leaves it for next time
    }
}

TEST_F(ServicesFixture, ThePrivacyFormAcceptsOrGoesBackToTheAdvertisingQuestion) {
    Named(false);
    StartGarage();
    ASSERT_TRUE(Click("ButtonDeclineAds"));
    ASSERT_TRUE(Click("ButtonBackPolicy"));  // back: the question again, the answer kept
    // Going back clears acceptedAds, which makes the question open again, but leaves userConsent
    // at the 2 that the decline stored.
    EXPECT_EQ(PlayerPrefs::GetInt("acceptedAds"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("userConsent"), 2);
    EXPECT_TRUE(Active("FormAds"));
    EXPECT_FALSE(Active("FormGDPR"));
    ASSERT_TRUE(Click("ButtonAcceptAds"));
    ASSERT_TRUE(Click("ButtonReadPolicy"));
    // The fixture's URL handler collects the address instead of opening it. Comparing the whole
    // list also shows that none of the earlier presses opened a page.
    EXPECT_EQ(opened, (std::vector<std::string>{ServiceSettings::privacyUrl}));
    ASSERT_TRUE(Click("ButtonAcceptPolicy"));
    EXPECT_EQ(PlayerPrefs::GetInt("acceptedGDPR"), 1);
    EXPECT_FALSE(Active("PanelPrivacyPolicy"));

    // The next visit passes the stored answer on and starts the service with no dialog.
    driver.reset();
    // Only the world and the service are renewed here. The preferences are kept on purpose, since
    // the stored answers are what the second visit must work from.
    world.reset();
    MobileAds::Reset();
    StartGarage();
    EXPECT_FALSE(Active("PanelPrivacyPolicy"));
    EXPECT_TRUE(MobileAds::IsStarted());
    EXPECT_EQ(MobileAds::UserConsent(), ConsentStatus::Accepted);
}

TEST_F(ServicesFixture, AStoredConsentOutsideTheKnownValuesIsNotPassedOnButTheServiceStarts) {
    // 7 matches none of the stored answers 0, 1 and 2. Both questions still count as answered, so
    // the service starts, but the consent stays Undefined instead of taking an unknown value.
    Answered(7);
    StartGarage();
    EXPECT_TRUE(MobileAds::IsStarted());
    EXPECT_EQ(MobileAds::UserConsent(), ConsentStatus::Undefined);
}

TEST_F(ServicesFixture, AWatchedVideoPaysOneLootBoxEvenWhenTheButtonIsPressedTwice) {
    Answered();
    StartGarage();
    world->RunSeconds(2.1f);
    ASSERT_TRUE(Click("Product_Free"));
    EXPECT_TRUE(Active("PanelAd"));
    // Called directly because the ad now covers the button. This checks that the request itself is
    // refused while a video plays, whatever the screen lets through.
    menu().ShowAdsTakeMoney();  // a second press while it plays asks for nothing more
    // The ad covers the button; a press lands on the ad, which ignores it.
    const engine::Rect free = engine::ui::ScreenRectOf(Find("Product_Free"));
    // ClickAt presses a point on the screen, so the topmost element there receives it, while Click
    // names its target.
    driver->ClickAt(free.Center());
    world->RunSeconds(2);
    EXPECT_EQ(PlayerPrefsSafe::GetInt("lb"), 0);  // not before the end
    // Together with the 2 seconds above this makes kWatched, so the video ends within this stretch
    // and the reward must fall in it.
    world->RunSeconds(kWatched - 2);
    EXPECT_FALSE(Active("PanelAd"));
    EXPECT_EQ(PlayerPrefsSafe::GetInt("lb"), 1);
    // Three presses, one video: the day's count goes from 5 to 4 and no further.
    EXPECT_EQ(PlayerPrefsSafe::GetInt("showAdsDay"), 4);
    world->RunSeconds(2.1f);
    EXPECT_EQ(TextOf("Canvas/Product_Free/textMoneyFree"), "Free 4");
}

TEST_F(ServicesFixture, AVideoClosedEarlyOrWithoutFillPaysNothing) {
    Answered();
    StartGarage();
    world->RunSeconds(2.1f);
    ASSERT_TRUE(Click("Product_Free"));
    // Stops one second short of the end, the latest moment at which closing must still cost the
    // player the reward.
    world->RunSeconds(InHouseAd::kAdSeconds - 1);
    ASSERT_TRUE(Click("ButtonCloseAd"));
    EXPECT_FALSE(Active("PanelAd"));
    // Runs past the moment the closed video would have ended, so a reward left pending would be
    // caught.
    world->RunSeconds(kWatched);
    EXPECT_EQ(PlayerPrefsSafe::GetInt("lb"), 0);
    EXPECT_EQ(PlayerPrefsSafe::GetInt("showAdsDay"), 5);

    // With no fill the service has started but has no ad to give, so the panel must not open at
    // all. The fixture resets this setting after the test.
    ServiceSettings::adsFill = false;
    ASSERT_TRUE(Click("Product_Free"));
    EXPECT_FALSE(Active("PanelAd"));
    world->RunSeconds(kWatched);
    EXPECT_EQ(PlayerPrefsSafe::GetInt("lb"), 0);
}

TEST_F(ServicesFixture, OnlyAnAcceptedConsentLetsThePlayersModeChooseTheAd) {
    PlayerPrefs::SetInt("typeGame", 1);  // the derby: the siege game's ad fits a fighter
    // The same stored mode is used for all three calls, so only the consent can make the
    // difference: Accepted picks creative 1, while Denied and Undefined both fall back to creative
    // 0.
    EXPECT_EQ(AdMediation::ChooseCreative(ConsentStatus::Accepted), 1u);
    EXPECT_EQ(AdMediation::ChooseCreative(ConsentStatus::Denied), 0u);
    EXPECT_EQ(AdMediation::ChooseCreative(ConsentStatus::Undefined), 0u);
    Answered(1);
    StartGarage();
    world->RunSeconds(2.1f);
    ASSERT_TRUE(Click("Product_Free"));
    EXPECT_EQ(TextOf("textAdTitle"), "Scrap Siege");
    // No time has run since the press, so the countdown still shows its starting number.
    EXPECT_EQ(TextOf("textAdCountdown"), "Reward in 5");
}

namespace {
// A battle HUD's stand-in: the controller on the main camera's root that pays the reward.
class FakeHud : public engine::Component, public RewardedAdReceiver {
public:
    // A count instead of a flag, so that a video paying twice would be noticed.
    int paid = 0;
    void SuccessfullyShowAds() override { ++paid; }
};
}  // namespace

TEST_F(ServicesFixture, InABattleTheVideoPaysTheControllerOnTheMainCamerasRoot) {
    // Replaces the fixture's world with a bare one, so there is no garage menu that could take the
    // reward.
    world = std::make_unique<engine::World>();
    engine::GameObject* root = engine::GameObject::Create("HUD");
    auto* hud = root->AddComponent<FakeHud>();
    // The camera is a child and the receiver sits on its parent, so the reward arrives only if the
    // search goes from the main camera up to its root.
    engine::GameObject::Create("Main Camera", &root->transform())->AddComponent<engine::Camera>();
    EnsureRewardedAdObject();
    // Denied consent does not block the video; only the missing Init makes the first request fail.
    MobileAds::SetUserConsent(ConsentStatus::Denied);
    EXPECT_FALSE(MobileAds::ShowRewardBasedVideo());  // not started: nothing
    MobileAds::Init();
    ASSERT_TRUE(MobileAds::ShowRewardBasedVideo());
    // Refused because the first video is still playing. Once that one has ended, the request below
    // succeeds again.
    EXPECT_FALSE(MobileAds::ShowRewardBasedVideo());
    world->RunSeconds(kWatched);
    EXPECT_EQ(hud->paid, 1);
    ASSERT_TRUE(MobileAds::ShowRewardBasedVideo());  // the next one plays again
    world->RunSeconds(kWatched);
    EXPECT_EQ(hud->paid, 2);
}

TEST_F(ServicesFixture, TheServicePanelsFitBothScreensAndKeepClearOfTheGarage) {
    // Rectangles count as overlapping only when they share more than half a pixel on both axes, so
    // touching edges and rounding pass. With a spanning 0 to 100, b starting at 100 gives 100.5 <
    // 100, which is false; b starting at 99 gives 99.5 < 100, a real overlap on that axis.
    auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
        return a.x + 0.5f < b.x + b.width && b.x + 0.5f < a.x + a.width && a.y + 0.5f < b.y + b.height &&
               b.y + 0.5f < a.y + a.height;
    };
    for (engine::Vector2 size : {engine::Vector2{1280, 720}, engine::Vector2{2340, 1080}}) {
        SCOPED_TRACE(size.x);
        driver.reset();
        world.reset();
        // Set before the garage is built, so that the garage starts at this size.
        engine::Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
        Named(false);
        StartGarage();
        // Both panels are opened by hand, as this visit does not bring them up by itself, and a
        // frame is run before any rectangle is read.
        Find("PanelRateUs")->SetActive(true);
        Find("PanelOptions")->SetActive(true);
        world->Step(1.0f / 60);
        auto rect = [&](const std::string& path) { return engine::ui::ScreenRectOf(Find(path)); };
        for (const char* card : {"PanelPrivacyPolicy", "PanelRateUs", "ButtonOptions", "WindowOptions"}) {
            const engine::Rect r = rect(card);
            EXPECT_GE(r.x, 0) << card;
            EXPECT_GE(r.y, 0) << card;
            EXPECT_LE(r.x + r.width, size.x) << card;
            EXPECT_LE(r.y + r.height, size.y) << card;
        }
        // The cards sit beside the vehicle and the name panel, between the figures and the tabs.
        for (const char* card : {"PanelPrivacyPolicy", "PanelRateUs"})
            for (const char* other : {"PanelCharacteristicVehicle", "PanelTypeBlock", "PanelInputNamePlayer",
                                      "PanelSelectTypeGame", "Canvas/PanelBlockList"})
                EXPECT_FALSE(overlap(rect(card), rect(other))) << card << " " << other;
        for (const char* other : {"textMoney", "Product_Free", "PanelPlayerName"})
            EXPECT_FALSE(overlap(rect("ButtonOptions"), rect(other))) << other;
    }
}
