// The battle chat on the HUD: lines before the player's own vehicle is known are dropped,
// arrivals and departures come from the registry, the player list names every vehicle's
// player, an empty line is not sent.
#include "game/online/chat_game.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/core/localization_text.h"
#include "game/modes/ui_element.h"
#include "game/online/manager_game.h"
#include "game/online/sync_vehicle.h"
#include "game/online/sync_vehicle_strength.h"

using namespace game;

namespace {

class ChatGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(BB_SOURCE_DIR "/assets");
        LocalizationText::Reset();
        LocalizationText::SetLanguage("EN");
        ManagerGame::Clear();
        world = std::make_unique<engine::World>();
        engine::GameObject* hud = engine::GameObject::Create("HUD");
        canvas = engine::GameObject::Create("Canvas", &hud->transform());
        canvas->AddComponent<engine::ui::Canvas>();
        history = Text("TextChat");
        overlay = Text("textChatGame");
        line = Text("TextListPlayer");
        list = engine::GameObject::Create("ListPlayer", &canvas->transform());
        hud->AddComponent<UIelement>();
        chat = hud->AddComponent<ChatGame>();
        chat->TextChat = history;
        chat->textChatGame = overlay;
        chat->TextListPlayer = line;
        chat->ListPlayer = list;
        world->RunFrames(1);
    }
    void TearDown() override {
        world.reset();
        ManagerGame::Clear();
        LocalizationText::Reset();
    }
    engine::ui::Text* Text(const char* name) {
        return engine::GameObject::Create(name, &canvas->transform())->AddComponent<engine::ui::Text>();
    }
    // A networked vehicle as the registry sees it, named by its player.
    SyncVehicle* Vehicle(const std::string& objectName, const std::string& player) {
        engine::GameObject* obj = engine::GameObject::Create(objectName);
        auto* sync = obj->AddComponent<SyncVehicle>();
        obj->AddComponent<SyncVehicleStrength>();
        sync->syncPlayerName.Set(player);
        world->RunFrames(1);  // it registers when it starts
        return sync;
    }

    std::unique_ptr<engine::World> world;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* list = nullptr;
    engine::ui::Text *history = nullptr, *overlay = nullptr, *line = nullptr;
    ChatGame* chat = nullptr;
};

TEST_F(ChatGameTest, LinesWaitForTheOwnVehicleThenArrivalsDeparturesAndTheListShow) {
    SyncVehicle* early = Vehicle("Vehicle 1", "Ann");
    EXPECT_EQ(overlay->text, "");  // no own vehicle yet: the arrival is dropped
    chat->syncPlayer = Vehicle("Vehicle 2", "Me");
    Vehicle("Vehicle 3", "");
    EXPECT_EQ(overlay->text, "Info: Player connected.");
    EXPECT_EQ(ManagerGame::GetCurPlayers(), 3);
    EXPECT_EQ(ManagerGame::GetVehicleStrength("Vehicle 1"), early->GetComponent<SyncVehicleStrength>());
    EXPECT_EQ(ManagerGame::GetVehicleStrength("Vehicle 9"), nullptr);

    chat->ChekAllNamePlayers();
    world->RunFrames(1);
    EXPECT_EQ(list->transform().childCount(), 3);
    EXPECT_EQ(list->transform().GetChild(0)->gameObject()->GetComponent<engine::ui::Text>()->text, "Ann");
    EXPECT_EQ(list->transform().GetChild(1)->gameObject()->GetComponent<engine::ui::Text>()->text, "Me");

    // A vehicle whose name never came leaves "Player  disconnected.", two blanks.
    ManagerGame::UnRegisterVehicle("Vehicle 3", "");
    EXPECT_EQ(chat->log().overlay().back(), "Info: Player  disconnected.");
    early->gameObject()->SetActive(false);  // a copy switched off leaves too, under its player's name
    EXPECT_EQ(chat->log().overlay().back(), "Info: Player Ann disconnected.");
    EXPECT_EQ(ManagerGame::GetCurPlayers(), 1);
    EXPECT_TRUE(chat->log().history().empty());  // info lines are not history

    // The relay's lines: the own one yellow in the history only.
    SyncVehicle::onChat("Me", "hi");
    SyncVehicle::onChat("Ann", "<b>yo</b>");
    EXPECT_EQ(history->text.substr(0, history->text.find('\n')), "<color=yellow> Me: </color>hi");
    EXPECT_EQ(chat->log().overlay().back().find("<b>"), std::string::npos);
}

TEST_F(ChatGameTest, AnEmptyLineIsNotSentAndTheHooksGoWithTheChat) {
    engine::GameObject* fieldObj = engine::GameObject::Create("InputFieldChat", &canvas->transform());
    auto* field = fieldObj->AddComponent<engine::ui::InputField>();
    chat->inputFieldChat = field;
    chat->syncPlayer = Vehicle("Vehicle 1", "Me");
    chat->SendMessagePlayer();  // nothing typed: nothing happens
    EXPECT_EQ(field->text(), "");
    ASSERT_TRUE(SyncVehicle::onChat);
    ASSERT_TRUE(ManagerGame::postLine);
    engine::Destroy(chat);
    world->RunFrames(1);
    EXPECT_FALSE(SyncVehicle::onChat);
    EXPECT_FALSE(ManagerGame::postLine);
}

}  // namespace
