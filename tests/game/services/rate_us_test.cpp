// The rating prompt over garage visits, pressed as a player presses it.
#include "game/services/rate_us.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "services_fixture.h"

using engine::PlayerPrefs;

namespace {
class RateUsFixture : public ServicesFixture {
protected:
    // The garage visit that opens one more session (a new run of the game); whether the
    // prompt shows.
    bool Visit() {
        RateUs::BeginSession();
        return ReturnToGarage();
    }
    // The garage again within the same run, as after a battle.
    bool ReturnToGarage() {
        driver.reset();
        world.reset();
        StartGarage();
        return Active("PanelRateUs");
    }
    std::vector<bool> Visits(int n) {
        std::vector<bool> shown;
        for (int i = 0; i < n; ++i) shown.push_back(Visit());
        return shown;
    }
};
}  // namespace

TEST_F(RateUsFixture, AFreshInstallationIsAskedOnTheThirdVisitAndEveryVisitUntilAnswered) {
    Named(false);
    Visit();  // the first start sets the counter to 2 and then counts this visit
    PlayerPrefs::SetInt("acceptedAds", 1);  // the consent card would cover the prompt
    PlayerPrefs::SetInt("acceptedGDPR", 1);
    EXPECT_EQ(Visits(3), (std::vector<bool>{false, true, true}));
}

TEST_F(RateUsFixture, StarsDecideWhetherTheStorePageOpensAndTheAnswerEndsThePrompt) {
    struct Case {
        int star;  // -1: submitted without a star
        bool storeOpened;
    };
    for (const Case c : {Case{2, false}, Case{3, true}, Case{4, true}, Case{-1, true}}) {
        SCOPED_TRACE(c.star);
        opened.clear();
        Answered();
        Visit();  // the first start
        PlayerPrefs::SetInt("RateUs", 0);
        ASSERT_TRUE(Visit());
        if (c.star >= 0) {
            ASSERT_TRUE(Click("Canvas/PanelRateUs/Stars/ButtonStar" + std::to_string(c.star)));
        }
        ASSERT_TRUE(Click("ButtonRateOk"));
        EXPECT_FALSE(Active("PanelRateUs"));
        EXPECT_EQ(PlayerPrefs::GetInt("RateUs"), RateUs::kNever);
        EXPECT_EQ(opened.size(), c.storeOpened ? 1u : 0u);
        if (!opened.empty()) {
            EXPECT_EQ(opened[0], ServiceSettings::storeUrl);
        }
        EXPECT_EQ(Visits(2), (std::vector<bool>{false, false}));
    }
}

TEST_F(RateUsFixture, TheStarsFillTowardsThePressedOne) {
    Answered();
    Visit();  // the first start
    PlayerPrefs::SetInt("RateUs", 0);
    ASSERT_TRUE(Visit());
    ASSERT_TRUE(Click("Canvas/PanelRateUs/Stars/ButtonStar3"));
    world->RunSeconds(1);
    EXPECT_FLOAT_EQ(Find("Image_star_fill")->GetComponent<engine::ui::Image>()->fillAmount(), 0.8f);
    EXPECT_TRUE(Active("text_thank_you"));
}

TEST_F(RateUsFixture, LaterBringsThePromptBackOnTheEleventhFollowingVisit) {
    Answered();
    Visit();  // the first start
    PlayerPrefs::SetInt("RateUs", 0);
    ASSERT_TRUE(Visit());
    ASSERT_TRUE(Click("ButtonRateLater"));
    EXPECT_FALSE(Active("PanelRateUs"));
    EXPECT_EQ(PlayerPrefs::GetInt("RateUs"), RateUs::kLaterVisits);
    std::vector<bool> want(10, false);
    want.push_back(true);
    EXPECT_EQ(Visits(11), want);
    EXPECT_TRUE(opened.empty());
}

// Returns from battles within a run neither count down nor ask, also when the prompt is due.
TEST_F(RateUsFixture, AReturnFromABattleNeitherCountsNorAsks) {
    Answered();
    Visit();  // the first start: 2, then this session counts it
    ASSERT_EQ(PlayerPrefs::GetInt("RateUs"), 1);
    EXPECT_EQ((std::vector<bool>{ReturnToGarage(), ReturnToGarage(), ReturnToGarage()}),
              (std::vector<bool>{false, false, false}));
    EXPECT_EQ(PlayerPrefs::GetInt("RateUs"), 1) << "only sessions count";
    EXPECT_FALSE(Visit());
    EXPECT_TRUE(Visit()) << "the third session asks";
    EXPECT_FALSE(ReturnToGarage()) << "and back from a battle it is gone again";
    EXPECT_EQ(PlayerPrefs::GetInt("RateUs"), 0) << "still unanswered: the next session asks";
    EXPECT_TRUE(Visit());
}
