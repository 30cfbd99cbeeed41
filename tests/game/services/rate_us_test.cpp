// The rating prompt over garage visits, pressed as a player presses it.
#include "game/services/rate_us.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "services_fixture.h"

using engine::PlayerPrefs;

namespace {
class RateUsFixture : public ServicesFixture {
protected:
    // One more garage visit; whether the prompt shows.
    bool Visit() {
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
