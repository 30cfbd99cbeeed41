// Limits, colours and prices of the build controller in the live garage.
#include "engine/ui/animator.h"
#include "tests/game/garage/garage_fixture.h"

namespace {
// The fractions are 235/255 and 4/255 as floats. The colours are compared for equality below, so a
// rounded value such as 0.92 would not match.
const engine::Color kYellow{1, 0.92156863f, 0.015686275f, 1};
}

TEST_F(GarageFixture, BlockCountColoursByRoomLeft) {
    Named();
    StartGarage();  // the cabin and eight blocks: 9 entries
    struct Case {
        int capacity;
        engine::Color color;
    };
    // The colour follows the room left, capacity minus 9. Five and three free places stay white,
    // two and one are yellow, and none is red. A capacity of 8, below what already stands on the
    // vehicle, is red as well.
    for (const Case& c :
         {Case{14, engine::Color::White()}, Case{12, engine::Color::White()}, Case{11, kYellow},
          Case{10, kYellow}, Case{9, engine::Color::Red()}, Case{8, engine::Color::Red()}}) {
        PlayerPrefsSafe::SetInt("spaceBlockSelf", c.capacity);
        // The recount is put off to the next frame, so the text is still the old one until the
        // world has made a step.
        build().figures().RecountNextFrame();
        world->Step(1.0f / 60);
        EXPECT_EQ(TextOf("textNumberBlock"), "9/" + std::to_string(c.capacity));
        EXPECT_EQ(Find("textNumberBlock")->GetComponent<engine::ui::Text>()->color, c.color) << c.capacity;
    }
}

TEST_F(GarageFixture, MassAgainstCapacityColoursAndOverloadRefusesEveryMode) {
    Named();
    StartGarage();
    ConnectionPoint* cabin = vehicle().blocks().blocks()[0]->GetComponent<ConnectionPoint>();
    build().figures().Show();
    const std::string shown = TextOf("textMass");  // mass/capacity
    // The text is split at the slash: "120/300" would give a mass of 120 and a capacity of 300.
    // The limits are thus taken from the live vehicle, and the test holds when block masses are
    // tuned.
    const int mass = std::stoi(shown.substr(0, shown.find('/')));
    const int capacity = std::stoi(shown.substr(shown.find('/') + 1));
    struct Case {
        int mass;
        engine::Color color;
        int advantage;
    };
    // The warning starts somewhere between 60 and 40 below the capacity. A mass equal to the
    // capacity is still allowed and yellow; one more turns it red and sets the advantage to 1.
    for (const Case& c : {Case{capacity - 60, engine::Color::White(), 0}, Case{capacity - 40, kYellow, 0},
                          Case{capacity, kYellow, 0}, Case{capacity + 1, engine::Color::Red(), 1}}) {
        // The cabin takes up the whole difference: if the vehicle weighs 500 and the case needs
        // 740, it gets 240 more for the length of one Show. It is put back at once so that the
        // next case starts from the same mass.
        cabin->blockMass += c.mass - mass;
        build().figures().Show();
        cabin->blockMass -= c.mass - mass;
        EXPECT_EQ(TextOf("textMass"), std::to_string(c.mass) + "/" + std::to_string(capacity));
        EXPECT_EQ(Find("textMass")->GetComponent<engine::ui::Text>()->color, c.color) << c.mass;
        EXPECT_EQ(build().figures().advantage(), c.advantage);
    }
    // Overloaded: a mode button only sounds the error; nothing is written or sent.
    const int errors = engine::AudioPlayLog::Count("error");
    // The cabin has its normal mass again, but Show has not run since. The refusal rests on the
    // advantage of 1 that the last case left, so the overloaded case must stay last in the list.
    build().StartMode(Mode::Derby);
    EXPECT_EQ(engine::AudioPlayLog::Count("error"), errors + 1);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("typeGame"));
    EXPECT_TRUE(Firecasts::events().empty());
}

TEST_F(GarageFixture, SellingPaysHalfThePriceAndBuyingNeedsTheMoney) {
    Named();
    StartGarage();
    PlayerPrefsSafe::SetInt("Block_x1", 1);
    ASSERT_TRUE(driver->Click("TabBlock"));
    ASSERT_TRUE(driver->Click("Canvas/PanelBlockList/Block_x1"));
    EXPECT_FALSE(Active("PanelBuyBlock"));  // owned: the shop stays closed until asked

    // No money: refused with the message and the money text's animation.
    build().SelectBlock(nullptr, "Block_x2", "icon_Block_x2");
    // Block_x2 is not in stock, so selecting it opens the shop straight away.
    ASSERT_TRUE(Active("PanelBuyBlock"));
    engine::LogCapture log;
    ASSERT_TRUE(driver->Click("ButtonBuyBlok"));
    EXPECT_TRUE(log.Contains("Недостаточно денег!"));
    EXPECT_EQ(Owned("Block_x2"), 0);
    EXPECT_EQ(Find("textMoney")->GetComponent<engine::ui::Animator>()->history().back(), "textMoney");
    EXPECT_EQ(engine::AudioPlayLog::Count("no_money"), 1);

    // A block priced 75 sells for 37.
    build().SetSelection("Block_x1", 75);
    build().SellBlock();
    EXPECT_EQ(menu().GetMoney(), 37);
    // The money from a sale is also added to a daily task, by the amount paid and not by the
    // number of blocks.
    EXPECT_EQ(PlayerPrefsSafe::GetInt("dailyTaskValue_9"), 37);
    EXPECT_EQ(Owned("Block_x1"), 0);
    EXPECT_FALSE(Active("ButtonSale"));
    build().SellBlock();  // nothing left to sell
    EXPECT_EQ(menu().GetMoney(), 37);
}

TEST_F(GarageFixture, CabinAloneIsSavedButOpensNoModesAndIsTooWeakForPlayerVersusPlayer) {
    SaveArrVehicle cabinOnly;
    cabinOnly.totalBlock = 1;
    WriteVehicle(cabinOnly);
    Named();
    StartGarage();
    ASSERT_EQ(vehicle().blocks().blocks().size(), 1u);
    engine::LogCapture log;
    ASSERT_TRUE(driver->Click("ButtonPlay"));
    world->RunSeconds(1.1f);
    // A lone cabin is not reported as unconnected. Play still ends without the mode choice, and
    // the garage gets its button back.
    EXPECT_FALSE(log.Contains("Блоки не соеденены!"));
    EXPECT_FALSE(Active("PanelSelectTypeGame"));
    EXPECT_TRUE(Active("ButtonPlay"));
    EXPECT_FALSE(Active("PanelLoad"));

    // The refusal below depends on the cabin being weaker than 300. If it ever became stronger,
    // the test would stop here instead of checking a case that no longer applies.
    ASSERT_LT(build().figures().vehicleStrength(), 300);
    build().StartMode(Mode::PlayerVersusPlayer);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("typeGame"), 4);  // written even when refused
    EXPECT_EQ(Find("textRestriction")->GetComponent<engine::ui::Animator>()->history().back(),
              "animTextRestriction");
    // Unlike the overload refusal, this one comes after the mode is stored and sent. The event
    // carries typeGame plus one, so 4 gives 5.
    EXPECT_EQ(Firecasts::events().back().value, 5);
}
