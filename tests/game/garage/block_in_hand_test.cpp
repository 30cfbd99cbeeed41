// Nothing the garage offers leaves the player stuck with a block in hand: whatever is pressed,
// the block can still be confirmed or deleted, or it is back where it stood.
#include <set>
#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "game/menu/card_shade.h"
#include "game/services/in_house_ad.h"
#include "tests/game/garage/garage_fixture.h"

using namespace game;

namespace {

class BlockInHandTest : public GarageFixture {
protected:
    void Begin() {
        driver.reset();
        world.reset();
        Named();
        engine::PlayerPrefs::SetInt("changePlace", 0);  // a walk may have chosen another slot
        engine::PlayerPrefs::SetInt("RateUs", 99);      // rated: no prompt on the next visits
        PlayerPrefsSafe::SetInt("plmSelf", 100000);     // slots and capacity can be bought
        engine::Platform::SetUrlHandler([](std::string_view) { return true; });
        StartGarage();
        world->RunSeconds(2);  // the camera settles on the blocks
        blocks = vehicle().blocks().count();
    }

    static std::string PathOf(engine::GameObject* obj) {
        std::string path = obj->name();
        for (engine::Transform* t = obj->transform().parent(); t; t = t->parent())
            path = t->gameObject()->name() + "/" + path;
        return path;
    }

    std::set<std::string> ActiveButtons() {
        std::set<std::string> paths;
        for (engine::ui::Button* button : world->FindObjectsOfType<engine::ui::Button>())
            if (button->gameObject()->activeInHierarchy()) paths.insert(PathOf(button->gameObject()));
        return paths;
    }

    bool InGarage() { return engine::SceneManager::GetActiveScene().name() == "garage" && MenuUI::Current(); }

    // Presses on a placed block (not the cabin) as the player would.
    bool PickUp() {
        for (size_t i = 1; i < vehicle().blocks().count(); ++i) {
            engine::GameObject* block = vehicle().blocks().blocks()[i].get();
            const engine::Vector2 spot = ScreenOf(block->transform().position());
            if (spot.y < 0.2f * engine::Screen::height || UnderPointer(spot) != block) continue;
            driver->Press(spot);
            driver->Release();
            if (build().placement().heldBlock() == block) return true;
        }
        return false;
    }

    void CloseCards() {
        for (engine::GameObject* card : menu().cards().All()) card->SetActive(false);
        menu().cards().ShowLoading(false);
        menu().shop().Open(false);
        if (Active("PanelAd")) world->RunSeconds(InHouseAd::kAdSeconds + 0.5f);  // a video plays out
        world->RunSeconds(0.1f);
    }

    // The block in hand may be confirmed or deleted, or none is in hand and none went missing.
    void ExpectAWayOut(const std::string& what) {
        if (build().placement().blockInHand()) {
            EXPECT_TRUE(Active("PanelRotationBlock"))
                << what << ": a block in hand and no way to put it down";
            return;
        }
        EXPECT_EQ(vehicle().blocks().count(), blocks) << what << ": the block in hand went missing";
    }

    void TearDown() override {
        engine::Platform::SetUrlHandler({});
        GarageFixture::TearDown();
    }

    size_t blocks = 0;
};

}  // namespace

TEST_F(BlockInHandTest, EveryGarageButtonLeavesTheBlockInHandAWayOut) {
    Begin();
    const std::set<std::string> kWayOut = {"ButtonConfirmBlock", "ButtonDeleteBlock", "ButtonRotateLeft",
                                           "ButtonRotateRight"};
    const std::set<std::string> top = ActiveButtons();
    ASSERT_GT(top.size(), 10u);
    for (const std::string& first : top) {
        if (kWayOut.count(first.substr(first.rfind('/') + 1))) continue;
        if (!InGarage()) Begin();
        // The button alone, then each button of a card it opened.
        std::vector<std::vector<std::string>> walks = {{first}};
        ASSERT_TRUE(PickUp()) << "no placed block in view";
        driver->Click(first);
        world->RunSeconds(0.2f);
        if (InGarage()) {
            for (const std::string& second : ActiveButtons())
                if (!top.count(second) && !kWayOut.count(second.substr(second.rfind('/') + 1)))
                    walks.push_back({first, second});
            CloseCards();
            if (build().placement().blockInHand()) driver->Click("ButtonConfirmBlock");
            world->RunSeconds(0.6f);
            if (vehicle().blocks().count() != blocks) Begin();
        }
        for (const auto& walk : walks) {
            const std::string what = walk.size() == 1 ? walk[0] : walk[0] + " then " + walk[1];
            if (!InGarage() || vehicle().blocks().count() != blocks || !PickUp()) {
                Begin();
                auto* cs = menu().GetComponent<CardShade>();
                ASSERT_TRUE(PickUp()) << "no placed block in view before " << what << " scene "
                                      << engine::SceneManager::GetActiveScene().name() << " blocks "
                                      << vehicle().blocks().count() << " card "
                                      << (cs && cs->topCard() ? cs->topCard()->name() : "-") << " check "
                                      << build().placement().checkBlock();
            }
            for (const std::string& press : walk) {
                driver->Click(press);
                world->RunSeconds(0.5f);  // a reload has the vehicle standing again
                if (!InGarage()) break;
            }
            if (!InGarage()) continue;  // a battle started: the garage is built afresh
            ExpectAWayOut(what);
            CloseCards();
            ExpectAWayOut(what + ", cards closed");
            if (build().placement().blockInHand()) {
                ASSERT_TRUE(driver->Click("ButtonConfirmBlock")) << what;
                EXPECT_FALSE(build().placement().blockInHand()) << what;
            }
            world->RunSeconds(0.6f);  // picking up is allowed again
            if (InGarage() && vehicle().blocks().count() != blocks) Begin();
        }
    }
}
