/*
 * Feeds battle chat lines into a log and draws that log in two text widgets. Awake hooks the
 * static callbacks of SyncVehicle and ManagerGame. Their lines pass through AddMessagePlayer into
 * the log, and the overlay and history are then redrawn from it. Update finds the local player's
 * SyncVehicle, which both sending and receiving need, and ages the overlay. The player list is
 * separate and is rebuilt from ManagerGame's names on each call.
 */
#include "game/online/chat_game.h"

#include "engine/core/game_object.h"
#include "engine/core/inspector.h"
#include "engine/core/time.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/plain_text.h"
#include "game/menu/widget_kit.h"
#include "game/modes/ui_element.h"
#include "game/online/manager_game.h"
#include "game/online/sync_vehicle.h"
#include "game/vehicle/vehicle_controller.h"

using namespace engine;

namespace game {

namespace {
ChatGame* current = nullptr;
}  // namespace

ChatGame* ChatGame::Current() {
    return current;
}

void ChatGame::Awake() {
    current = this;
    uIElement = GetComponent<UIelement>();
    timeSearchScript = Time::time;
    log_ = ChatLog(Time::time);
    // The relayed chat comes here; whoever listened before still hears it.
    previousOnChat_ = SyncVehicle::onChat;
    // The callbacks are static and can outlive this component, so they hold a weak reference and
    // check it before each use.
    Weak<ChatGame> self(this);
    SyncVehicle::onChat = [self, previous = previousOnChat_](const std::string& name,
                                                             const std::string& message) {
        if (previous) previous(name, message);
        if (self) self->AddMessagePlayer(name, message, false);
    };
    ManagerGame::postLine = [self](const std::string& name, const std::string& message, bool info) {
        if (self) self->AddMessagePlayer(name, message, info);
    };
}

void ChatGame::Start() {
    if (!uIElement) uIElement = UIelement::OfMainCamera();
    if (ui::Text* t = TextChat.get()) t->SetText("");
    if (ui::Text* t = textChatGame.get()) t->SetText("");
}

void ChatGame::OnDestroy() {
    if (current == this) current = nullptr;
    // Puts back the handler saved in Awake, which ends the chain through this object.
    SyncVehicle::onChat = previousOnChat_;
    ManagerGame::postLine = nullptr;
}

void ChatGame::Update() {
    const float now = Time::time;
    // The body moves timeSearchScript one second past now, so the loop runs at most once a frame
    // and a failed search is tried again only after that second.
    while (!syncPlayer && now > timeSearchScript) {
        if (UIelement* hud = uIElement.get())
            if (VehicleController* vehicle = hud->PlayerVehicle())
                syncPlayer = vehicle->gameObject()->GetComponent<SyncVehicle>();
        timeSearchScript = now + kSearchSeconds;
    }
    if (log_.Tick(now)) ShowChatGame();
}

void ChatGame::SendMessagePlayer() {
    ui::InputField* field = inputFieldChat.get();
    SyncVehicle* player = syncPlayer.get();
    // With no vehicle found yet the typed text stays in the field, so the player can send it
    // later.
    if (!field || field->text().empty() || !player) return;
    player->SendMessagePlayer(field->text());
    field->SetText("");
}

void ChatGame::AddMessagePlayer(const std::string& namePlayer, const std::string& messagePlayer,
                                bool ServerInfo) {
    if (!syncPlayer) return;
    log_.Add(namePlayer, messagePlayer, ServerInfo, Time::time);
    ShowChatGame();
    // Info lines never enter the history, so only a player's line needs it redrawn.
    if (!ServerInfo) ShowHistory();
}

void ChatGame::ShowChatGame() {
    if (ui::Text* t = textChatGame.get()) t->SetText(log_.OverlayText());
}

void ChatGame::ShowHistory() {
    SyncVehicle* player = syncPlayer.get();
    if (ui::Text* t = TextChat.get())
        t->SetText(log_.HistoryText(player ? player->syncPlayerName.get() : ""));
}

void ChatGame::ChekAllNamePlayers() {
    GameObject* list = ListPlayer.get();
    ui::Text* line = TextListPlayer.get();
    if (!uIElement || !list || !line) return;
    // Counting down keeps the remaining indices valid if a child leaves the list. Each old line is
    // hidden first, so it cannot show beside its replacement.
    for (int i = list->transform().childCount() - 1; i >= 0; --i) {
        GameObject* child = list->transform().GetChild(i)->gameObject();
        child->SetActive(false);
        Destroy(child);
    }
    // One line a player, made like the template line.
    const ui::RectTransform* pattern = ui::RectOf(line->gameObject());
    const Vector2 size = pattern ? pattern->sizeDelta : Vector2{300, 30};
    int row = 0;
    for (const std::string& name : ManagerGame::GetNamePlayers()) {
        // Rows hang from the top edge by their centres: with a height of 30, row 0 sits at -15 and
        // row 1 at -45.
        ui::Text* text = widgets::Label("TextListPlayer" + std::to_string(row), list, {0.5f, 1},
                                        {0, -size.y / 2 - static_cast<float>(row) * size.y}, size,
                                        PlainText::Escape(name), line->fontSize, line->alignment);
        text->color = line->color;
        ++row;
    }
}

void ChatGame::Inspect(Inspector& out) const {
    out.Field("history", static_cast<int>(log_.history().size()));
    out.Field("overlay", static_cast<int>(log_.overlay().size()));
    out.Field("syncPlayer", syncPlayer.get() != nullptr);
}

}  // namespace game
