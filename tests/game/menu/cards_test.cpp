// The garage's cards are modal, and those that open by themselves come one at a time on every
// visit, not only on the first.
#include <set>
#include <string>

#include "engine/ui/button.h"
#include "game/menu/card_shade.h"
#include "tests/game/garage/garage_fixture.h"

using namespace game;

namespace {

class CardsTest : public GarageFixture {
protected:
    bool Under(engine::GameObject* obj, engine::GameObject* card) {
        return card && obj->transform().IsChildOf(&card->transform());
    }

    // The names of the garage's panels that are open.
    std::set<std::string> OpenCards() {
        std::set<std::string> open;
        for (const auto& card : menu().GetComponent<CardShade>()->cards)
            if (card && card->activeSelf()) open.insert(card->name());
        return open;
    }

    void GiftAndTasksDue() {
        engine::PlayerPrefs::SetInt("giftDay", 1);  // the gift was last taken long ago
        engine::PlayerPrefs::SetString("curDate", "2024-03-14 20:00:00Z");  // the tasks' 12 hours are up
    }
};

}  // namespace

TEST_F(CardsTest, NothingBehindAnOpenCardTakesAPress) {
    StartGarage();  // a fresh installation: the name must be chosen first
    ASSERT_EQ(OpenCards(), std::set<std::string>{"PanelInputNamePlayer"});
    engine::GameObject* card = Find("PanelInputNamePlayer");
    int pressed = 0;
    for (engine::ui::Button* button : world->FindObjectsOfType<engine::ui::Button>()) {
        engine::GameObject* obj = button->gameObject();
        if (!obj->activeInHierarchy() || Under(obj, card)) continue;
        driver->Click(obj);
        ++pressed;
        ASSERT_EQ(OpenCards(), std::set<std::string>{"PanelInputNamePlayer"})
            << obj->name() << " took a press";
    }
    EXPECT_GT(pressed, 10);
    EXPECT_TRUE(Active("CardShade"));
    EXPECT_EQ(engine::PlayerPrefs::GetString("playerName"), "");

    ASSERT_TRUE(driver->TypeInto(Find("InputFieldName"), "Bob"));
    ASSERT_TRUE(driver->Click("ButtonSaveName"));
    world->RunSeconds(0.2f);
    // The next card in turn; the play button behind it is still dead.
    const std::set<std::string> next = OpenCards();
    ASSERT_EQ(next.size(), 1u);
    driver->Click("ButtonPlay");
    driver->Click("ButtonGarage");
    world->RunSeconds(0.2f);
    EXPECT_EQ(OpenCards(), next);
}

TEST_F(CardsTest, CardsThatOpenByThemselvesQueueOnEveryReturnToTheGarage) {
    Named();
    engine::PlayerPrefs::SetInt("firstGame", 1);
    engine::PlayerPrefs::SetInt("acceptedAds", 1);
    engine::PlayerPrefs::SetInt("acceptedGDPR", 1);
    for (int visit = 0; visit < 2; ++visit) {
        engine::PlayerPrefs::SetInt("RateUs", 10);  // the rating prompt is not due
        GiftAndTasksDue();
        if (visit == 0)
            StartGarage();
        else
            world->LoadSceneNow("garage");
        world->RunSeconds(0.5f);
        ASSERT_EQ(OpenCards(), std::set<std::string>{"PanelRewardEveryDay"}) << "visit " << visit;
        ASSERT_TRUE(driver->Click("ButtonCloseRewardEveryDay"));
        world->RunSeconds(0.2f);
        EXPECT_EQ(OpenCards(), std::set<std::string>{"PanelDailyTasks"}) << "visit " << visit;
        Find("PanelDailyTasks")->SetActive(false);
        world->RunSeconds(0.2f);
        EXPECT_TRUE(OpenCards().empty());
        EXPECT_FALSE(Active("CardShade"));
    }
}
