/*
 * Fetches the server list, shows it as a column of buttons and reacts to the chosen one.
 * UpdateServersInfo asks the source, whose answer goes to ShowList, which parses it and makes a
 * button for each record. A click comes back to buttonServer with the button's id; it judges the
 * server and either offers the connect button and passes the address to NetManager, or says why
 * not. Status lines share one text, which Update clears when their time is up.
 */
#include "game/online/get_list_servers.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/inspector.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/plain_text.h"
#include "game/core/touch_target.h"
#include "game/menu/localized_text.h"
#include "game/menu/menu_ui.h"
#include "game/menu/widget_kit.h"
#include "game/online/net_manager.h"
#include "game/online/server_list_source.h"
#include "game/services/connectivity_probe.h"

using namespace engine;

namespace game {

namespace {
GetListServers* current = nullptr;
// The chosen server is lit green, the others keep the button's own colour; a green light
// enough for the white name on it to read.
const Color kChosenColor{0.1f, 0.62f, 0.22f, 1};

void SetText(const Weak<ui::Text>& text, const std::string& value) {
    if (ui::Text* t = text.get()) t->SetText(value);
}
}  // namespace

void ButtonServer::Inspect(Inspector& out) const {
    out.Field("ipServer", ipServer);
    out.Field("portServer", portServer);
    out.Field("curentPlayer", curentPlayer);
    out.Field("maxPlayer", maxPlayer);
    out.Field("ActualBuildVersion", ActualBuildVersion);
}

float GetListServers::ButtonHeight() {
    return touch::Pick(52, touch::kTarget);
}

GetListServers* GetListServers::Current() {
    return current;
}

void GetListServers::Awake() {
    current = this;
}

void GetListServers::OnDestroy() {
    if (current == this) current = nullptr;
}

void GetListServers::Start() {
    // An assigned menu is kept; the main camera's is only the fallback.
    if (!menuUI) menuUI = MenuUI::OnMainCamera();
    if (MenuUI* menu = menuUI.get()) menu->modes().ShowConnect(false);
    // How the last battle ended, said once back in the garage.
    if (NetManager* net = NetManager::Current(); net && !net->leaveReason().empty()) {
        ShowStatus(net->leaveReason());
        net->ClearLeaveReason();
    }
}

void GetListServers::UpdateServersInfo() {
    // An early call returns before the buttons are cleared, so the list on screen stays as it is.
    // The timer starts at 0, which lets the first request through.
    if (Time::time < timerUpdateServerInfo) return;
    ClearButtons();
    MenuUI* menu = menuUI.get();
    if (menu) {
        menu->modes().ShowServerListLoading(true);
        menu->modes().ShowConnect(false);
        menu->modes().ShowUpdateNotice(false);
    }
    timerUpdateServerInfo = Time::time + kRefreshSeconds;
    // The answer may arrive after this component is gone, so the callback holds only a weak
    // reference.
    Weak<GetListServers> self(this);
    ServerListSource::Current().Request([self](std::optional<std::string> text) {
        GetListServers* list = self.get();
        if (!list) return;  // the garage was left meanwhile
        if (text) {
            list->ShowList(*text);
            return;
        }
        // Nothing to show: the loading picture stays and the line says so.
        list->ShowStatus(
            LocalizedText::TextOr("text_server_list_unavailable", "The server list is not available"));
    });
}

void GetListServers::ClearButtons() {
    for (auto& button : buttons_)
        if (ButtonServer* b = button.get()) {
            // Renamed first: the new buttons take these names in the same frame.
            b->gameObject()->SetName("ButtonServerRemoved");
            b->gameObject()->SetActive(false);
            Destroy(b->gameObject());
        }
    buttons_.clear();
    // Ids restart together with the emptied buttons_, which keeps each id equal to its button's
    // index there.
    IDbutton = 0;
}

void GetListServers::ShowList(const std::string& listText) {
    // Clears again although UpdateServersInfo already did, since a list can also arrive by a
    // direct call or after another answer has filled the panel.
    ClearButtons();
    const std::vector<ServerRecord> servers = ServerList::Parse(listText);
    long long players = 0;
    for (const ServerRecord& server : servers) {
        AddButton(server);
        players += server.players;
    }
    if (GameObject* content = panelListServer.get()) {
        // The content grows with its buttons so the scroll view can reach the last one.
        const float n = static_cast<float>(servers.size());
        // There is one gap fewer than there are buttons, and max keeps an empty list from counting
        // a negative gap. Three buttons of height 52 give 156 + 10 + 10 = 176.
        const float height = n * ButtonHeight() + std::max(0.0f, n - 1) * kButtonGap + 2 * kListPadding;
        ui::RectOf(content)->SetSizeWithCurrentAnchors(1, height);
    }
    if (MenuUI* menu = menuUI.get()) {
        menu->modes().ShowServerListLoading(false);
        menu->modes().SetServersInfo(
            LocalizedText::TextOr("text_players", "Players") + ": " + std::to_string(players) + "\n" +
            LocalizedText::TextOr("text_servers", "Servers") + ": " + std::to_string(servers.size()));
    }
    Log::Info("server list: " + std::to_string(servers.size()) + " servers");
}

void GetListServers::AddButton(const ServerRecord& server) {
    GameObject* content = panelListServer.get();
    // Without a panel no id is used up and no button is stored, though ShowList still counts the
    // server in its totals.
    if (!content) return;
    const int id = IDbutton++;
    Weak<GetListServers> self(this);
    // The button's centre measured down from the panel's top edge. With a height of 52, id 0 lands
    // at -5 - 26 = -31 and id 1 at -5 - 57 - 26 = -88.
    const float y =
        -kListPadding - static_cast<float>(id) * (ButtonHeight() + kButtonGap) - ButtonHeight() / 2;
    ui::Button* button = widgets::Button(
        "ButtonServer" + std::to_string(id), content, {0.5f, 1}, {0, y}, {kButtonWidth, ButtonHeight()}, "",
        [self, id] {
            // The click carries the id, not a pointer to the button, so buttonServer looks the
            // button up in buttons_ when it is pressed.
            if (self) self->buttonServer(id);
        },
        "TextNameServer", widgets::kButton);
    GameObject* obj = button->gameObject();
    auto* info = obj->AddComponent<ButtonServer>();
    info->image = obj->GetComponent<ui::Image>();
    if (ui::Text* name = widgets::Caption(button)) {
        name->alignment = ui::TextAnchor::MiddleLeft;
        // The 110 kept free on the right leaves room for the player count, whose 100 wide label is
        // centred 55 from that edge and so ends 5 short of it.
        ui::RectOf(name->gameObject())->Stretch(14, 0, 110, 0);
        name->SetText(PlainText::Escape(server.name));
        info->TextNameServer = name;
    }
    info->TextPlayerServer =
        widgets::Label("TextPlayerServer", obj, {1, 0.5f}, {-55, 0}, {100, ButtonHeight()},
                       std::to_string(server.players) + "/" + std::to_string(server.maxPlayers), 20,
                       ui::TextAnchor::MiddleRight);
    info->ipServer = server.address;
    info->portServer = server.port;
    info->curentPlayer = server.players;
    info->maxPlayer = server.maxPlayers;
    info->ActualBuildVersion = server.version;
    // Must be appended in the order the ids are given out, because buttonServer uses the id as an
    // index.
    buttons_.emplace_back(info);
}

void GetListServers::buttonServer(int idServer) {
    if (idServer < 0 || static_cast<size_t>(idServer) >= buttons_.size()) return;
    // Recolours the whole row of buttons, so the previous choice loses its green without being
    // remembered. This comes before the verdict, so a full or newer server is lit as well.
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (ButtonServer* b = buttons_[i].get(); b && b->image)
            b->image->color = static_cast<int>(i) == idServer ? kChosenColor : widgets::kButton;
    ButtonServer* chosen = buttons_[static_cast<size_t>(idServer)].get();
    if (!chosen) return;
    MenuUI* menu = menuUI.get();
    // The record is rebuilt from what the button stored when it was made, so the verdict rests on
    // the last list shown. The name is left empty because it is not kept as a plain value on the
    // button.
    const ServerRecord record{"",
                              chosen->ipServer,
                              static_cast<uint16_t>(chosen->portServer),
                              chosen->curentPlayer,
                              chosen->maxPlayer,
                              chosen->ActualBuildVersion};
    // Each verdict sets both the connect button and the update notice, so nothing remains from the
    // server chosen before.
    switch (ServerList::Judge(record, gameVersion, showButtonConnect)) {
        case ServerVerdict::Update:
            if (menu) {
                menu->modes().ShowConnect(false);
                menu->modes().ShowUpdateNotice(
                    true, LocalizedText::TextOr("textUpdateInfo", "Please update the game") + " " +
                              chosen->ActualBuildVersion + " (" + gameVersion + ")");
            }
            // Clears any earlier status, such as a full server's line, because the update notice
            // now carries the message.
            ShowStatus("");
            return;
        case ServerVerdict::Join:
            if (menu) {
                menu->modes().ShowUpdateNotice(false);
                menu->modes().ShowConnect(true);
            }
            ShowStatus("");
            // Hands over the address and port only for a server that may be joined. After another
            // verdict, NetManager keeps what it was last given, but the connect button is hidden.
            NetManager::Ensure().SetConfClient(chosen->ipServer, std::to_string(chosen->portServer));
            return;
        case ServerVerdict::Full:
            if (menu) {
                menu->modes().ShowUpdateNotice(false);
                menu->modes().ShowConnect(false);
            }
            ShowStatus(LocalizedText::TextOr("text_server_full", "This server is full"));
            return;
    }
}

void GetListServers::ShowStatus(const std::string& line, float seconds) {
    SetText(textOnlineStatus, line);
    // Shown only while it says something, so it covers nothing else.
    if (ui::Text* t = textOnlineStatus.get()) t->gameObject()->SetActive(!line.empty());
    // Zero means that no line is waiting to expire, which Update tests first. A new line restarts
    // the time, so it gets its full seconds even if it replaces another.
    statusUntil_ = line.empty() ? 0 : Time::time + seconds;
}

void GetListServers::Update() {
    if (statusUntil_ > 0 && Time::time >= statusUntil_) ShowStatus("");
}

std::vector<ButtonServer*> GetListServers::Buttons() const {
    std::vector<ButtonServer*> out;
    for (const auto& b : buttons_)
        if (b) out.push_back(b.get());
    return out;
}

bool GetListServers::GetIsOnline() const {
    return ConnectivityProbe::IsOnline();
}

void GetListServers::Inspect(Inspector& out) const {
    out.Field("isOnline", GetIsOnline());
    out.Field("showButtonConnect", showButtonConnect);
    out.Field("timerUpdateServerInfo", timerUpdateServerInfo);
    out.Field("IDbutton", IDbutton);
    out.Field("buttons", static_cast<int>(buttons_.size()));
}

}  // namespace game
